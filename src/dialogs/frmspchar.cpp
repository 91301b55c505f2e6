/*
 * Shows every entry of specialCharacters() in a grid of Columns cells per row, previews the
 * current cell and writes the chosen entry's markup at the caret of the page. fillGrid tags each
 * cell with its entry's index under EntryRole, or -1 for the padding cells of the last row.
 * chosen() turns the current cell back into an entry by that index. showPreview and cmdOK_Click
 * both go through chosen(), so OK is enabled, and writes, only while the current cell holds a real
 * entry.
 */
#include "dialogs/frmspchar.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "editor/insertion.h"
#include "markup/charreferences.h"
#include "ui_frmspchar.h"

#include <QHeaderView>

namespace {
// Set on every cell by fillGrid; the double-click handler and chosen() read it to tell real
// entries from padding.
constexpr int EntryRole = Qt::UserRole + 1; // index into specialCharacters(), or -1

// The menu action builds a new dialog on the window's page for each use, and the dialog is
// destroyed when exec returns.
RegisterCommands registration([](fRTFEditor &w) {
    w.wire(QStringLiteral("mnuCharatc"), [&w] {
        frmspChar dialog(*w.rtfData(), &w);
        dialog.exec();
    });
});

// What a cell shows: characters that draw nothing get a short name instead.
QString shownText(const SpecialChar &entry)
{
    // U+00A0 and U+00AD would show as an empty cell, so they show a name instead.
    if (entry.code == 0x00A0)
        return QStringLiteral("NBSP");
    if (entry.code == 0x00AD)
        return QStringLiteral("SHY");
    return entry.character();
}
} // namespace

frmspChar::frmspChar(SourceSurface &surface, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmspChar>()), m_surface(surface)
{
    ui->setupUi(this);
    QFont big = ui->lblChar->font();
    // The preview is 3.5 times the dialog's size: a 9 pt font becomes 31.5 pt.
    big.setPointSizeF(big.pointSizeF() * 3.5);
    ui->lblChar->setFont(big);
    fillGrid();

    // showPreview takes no arguments, so the signal's four cell coordinates are dropped; it reads
    // the current cell again through chosen().
    connect(ui->grdChars, &QTableWidget::currentCellChanged, this, &frmspChar::showPreview);
    connect(ui->grdChars, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // Double-clicking a padding cell does nothing, because its EntryRole is -1.
        if (QTableWidgetItem *item = ui->grdChars->item(row, column);
            item && item->data(EntryRole).toInt() >= 0)
            cmdOK_Click();
    });
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmspChar::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmspChar::cmdCancel_Click);

    // The explicit showPreview call sets the preview and the OK state even if setCurrentCell emits
    // no change.
    ui->grdChars->setCurrentCell(0, 0);
    showPreview();
    ui->grdChars->setFocus();
}

frmspChar::~frmspChar() = default;

void frmspChar::fillGrid()
{
    const auto entries = specialCharacters();
    const int count = int(entries.size());
    QTableWidget *grid = ui->grdChars;
    grid->setColumnCount(Columns);
    // Rounds up: with 100 entries and 16 columns, (100 + 15) / 16 = 7 rows, which is 112 cells, so
    // the last 12 cells are padding.
    grid->setRowCount((count + Columns - 1) / Columns);

    QFont cellFont = grid->font();
    cellFont.setPointSizeF(cellFont.pointSizeF() * 1.4);
    QFont nameFont = grid->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 0.7);
    // Square cells twice the line height of the enlarged font; Fixed mode, with the minimum and
    // default sizes both set, keeps every row and column that size.
    const int cell = QFontMetrics(cellFont).height() * 2;
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setMinimumSectionSize(cell);
    grid->horizontalHeader()->setDefaultSectionSize(cell);
    grid->verticalHeader()->setMinimumSectionSize(cell);
    grid->verticalHeader()->setDefaultSectionSize(cell);

    // Every cell gets an item, so padding cells carry EntryRole -1 rather than being empty.
    for (int i = 0; i < grid->rowCount() * Columns; ++i) {
        auto *item = new QTableWidgetItem;
        if (i < count) {
            const SpecialChar &entry = entries[size_t(i)];
            item->setText(shownText(entry));
            item->setFont(entry.isInvisible() ? nameFont : cellFont);
            item->setTextAlignment(Qt::AlignCenter);
            // The table index is stored, not a pointer; chosen() looks the entry up again.
            item->setData(EntryRole, i);
            item->setToolTip(entry.reference() + QStringLiteral("  ") + entry.descriptionText());
            item->setData(Qt::AccessibleTextRole, entry.descriptionText());
            item->setData(Qt::AccessibleDescriptionRole, entry.reference());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        } else {
            // The unused cells of the last row can be neither chosen nor reached by the keys.
            item->setData(EntryRole, -1);
            item->setFlags(Qt::NoItemFlags);
        }
        // Row-major placement: entry 17 goes to row 1, column 1.
        grid->setItem(i / Columns, i % Columns, item);
    }
}

const SpecialChar *frmspChar::chosen() const
{
    const QTableWidgetItem *item = ui->grdChars->currentItem();
    if (!item)
        return nullptr;
    const int index = item->data(EntryRole).toInt();
    const auto entries = specialCharacters();
    // The range check turns -1, or an index past the table's end, into nullptr.
    return index >= 0 && index < int(entries.size()) ? &entries[size_t(index)] : nullptr;
}

void frmspChar::showPreview()
{
    const SpecialChar *entry = chosen();
    ui->cmdOK->setEnabled(entry != nullptr);
    if (!entry) {
        ui->lblChar->clear();
        ui->lblRef->clear();
        ui->lblDesc->clear();
        return;
    }
    ui->lblChar->setText(shownText(*entry));
    ui->lblRef->setText(entry->reference());
    ui->lblDesc->setText(entry->descriptionText());
}

void frmspChar::cmdOK_Click()
{
    const SpecialChar *entry = chosen();
    if (!entry)
        return;
    // Writes at the caret, then closes the dialog with Accepted.
    insertMarkup(m_surface, specialCharacterMarkup(*entry));
    accept();
}

void frmspChar::cmdCancel_Click()
{
    reject();
}

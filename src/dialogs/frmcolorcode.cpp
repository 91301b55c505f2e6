/*
 * The Code Coloring dialog loads the colour scheme from the settings, lets the author choose an
 * element and a level, previews palette colours in the Current Color box, and on OK saves the
 * scheme and recolours the page. m_boxColour is the shared state between the palette handlers.
 * Mouse movement sets it, a click copies it into the chosen element, and leaving the palette
 * resets it to that element's colour. m_followsDefault marks the elements whose stored setting OK
 * clears.
 */
#include "dialogs/frmcolorcode.h"

#include "app/commandregistry.h"
#include "app/frtfeditor.h"
#include "editor/insertion.h"
#include "editor/sourcesurface.h"
#include "dialogs/pallet.h"
#include "platform/helpviewer.h"
#include "platform/settings.h"
#include "ui_frmcolorcode.h"

#include <QApplication>
#include <QEvent>

namespace {
// Indexed like m_scheme.elements and m_followsDefault: 0 tag, 1 links, 2 pictures, 3 scripts.
// Form_Load reads these keys and cmdOK_Click clears them.
const SettingKey *const elementKeys[4] = {&SettingKeys::cc1, &SettingKeys::cc2, &SettingKeys::cc3,
                                          &SettingKeys::cc4};

RegisterCommands registration([](fRTFEditor &w) {
    w.wire(QStringLiteral("mnuColorCode"), [&w] {
        Settings settings;
        // A modal dialog on the stack that edits the main window's own source surface.
        frmColorCode dialog(settings, *w.rtfData(), &w);
        dialog.exec();
    });
});

// Upper-case "#RRGGBB" text, so a value whose colour is pure red gives "#FF0000".
QString hexOf(quint32 value)
{
    return colourFromValue(value).name(QColor::HexRgb).toUpper();
}

// The tooltip and the accessible description carry the hex text, so the colour is not given by
// colour alone.
void paint(QLabel *label, quint32 value)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, colourFromValue(value));
    label->setPalette(pal);
    label->setAccessibleDescription(hexOf(value));
    label->setToolTip(hexOf(value));
}

// Restores the cursor however the scope ends, including when RecolourPage throws.
struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

frmColorCode::frmColorCode(Settings &settings, SourceSurface &surface, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmColorCode>()), m_settings(settings),
      m_surface(surface)
{
    ui->setupUi(this);

    connect(ui->Pallet1, &Pallet::MouseMove, this, &frmColorCode::Pallet1_MouseMove);
    connect(ui->Pallet1, &Pallet::MouseDown, this, &frmColorCode::Pallet1_MouseDown);
    // Lets eventFilter see the palette's Leave and FocusOut events.
    ui->Pallet1->installEventFilter(this);

    const std::array<QRadioButton *, 4> elements{ui->optTag, ui->optLinks, ui->optPictures,
                                                 ui->optJava};
    // Switching buttons emits toggled twice, off for the old one and on for the new one, so only
    // the "on" signal acts.
    for (int k = 0; k < 4; ++k)
        connect(elements[size_t(k)], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                optElement_Click(k);
        });
    const std::array<std::pair<QRadioButton *, ColourScheme::Level>, 3> levels{
        {{ui->optNone, ColourScheme::Level::None},
         {ui->optBasic, ColourScheme::Level::Basic},
         {ui->optAdvanced, ColourScheme::Level::Advanced}}};
    // Not a structured binding: clang before 16 cannot capture one.
    for (const auto &entry : levels) {
        // The level is copied into the lambda by value.
        const ColourScheme::Level level = entry.second;
        connect(entry.first, &QRadioButton::toggled, this, [this, level](bool on) {
            if (on)
                optLevel_Click(level);
        });
    }

    connect(ui->cmdDefaults, &QPushButton::clicked, this, &frmColorCode::cmdDefaults_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmColorCode::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmColorCode::cmdCancel_Click);
    connect(ui->cmdHelp, &QPushButton::clicked, this, &frmColorCode::cmdHelp_Click);

    // Runs after the connections, so the setChecked calls in Form_Load fire optLevel_Click with
    // the loaded level and optElement_Click(0).
    Form_Load();
}

frmColorCode::~frmColorCode() = default;

void frmColorCode::Form_Load()
{
    m_scheme = ColourScheme::load(m_settings);
    for (int k = 0; k < 4; ++k)
        m_followsDefault[size_t(k)] = m_settings.get(*elementKeys[k]).trimmed().isEmpty();
    showLevel();
    showSwatches();
    ui->optTag->setChecked(true);
    showElementColour();
}

void frmColorCode::showLevel()
{
    switch (m_scheme.level) {
    case ColourScheme::Level::None:
        ui->optNone->setChecked(true);
        break;
    case ColourScheme::Level::Advanced:
        ui->optAdvanced->setChecked(true);
        break;
    case ColourScheme::Level::Basic:
        ui->optBasic->setChecked(true);
        break;
    }
}

void frmColorCode::showSwatches()
{
    const std::array<QLabel *, 4> swatches{ui->picTag, ui->picLinks, ui->picPictures, ui->picJava};
    for (int k = 0; k < 4; ++k)
        paint(swatches[size_t(k)], m_scheme.elements[size_t(k)]);
}

void frmColorCode::showCurrent(quint32 value, const QString &hex)
{
    m_boxColour = value;
    paint(ui->lblCColor, value);
    ui->lblHex->setText(hex);
}

void frmColorCode::showElementColour()
{
    const quint32 value = m_scheme.elements[size_t(m_element)];
    showCurrent(value, hexOf(value));
}

void frmColorCode::Pallet1_MouseMove()
{
    // The box takes the palette's numeric value and the palette's own hex text.
    showCurrent(ui->Pallet1->WebHex(), ui->Pallet1->CurColors());
}

void frmColorCode::Pallet1_MouseDown()
{
    // The pick gives the element the colour the box shows: the one the last movement showed.
    m_scheme.elements[size_t(m_element)] = m_boxColour;
    // A pick stops this element following the default, so OK keeps its colour.
    m_followsDefault[size_t(m_element)] = false;
    showSwatches();
}

bool frmColorCode::eventFilter(QObject *watched, QEvent *event)
{
    // Once the pointer (or the keyboard) has left the palette without a pick, the box shows the
    // chosen element's colour again rather than the last colour passed over.
    if (watched == ui->Pallet1 &&
        (event->type() == QEvent::Leave || event->type() == QEvent::FocusOut))
        showElementColour();
    return QDialog::eventFilter(watched, event);
}

void frmColorCode::optElement_Click(int element)
{
    m_element = element;
    showElementColour();
}

void frmColorCode::optLevel_Click(ColourScheme::Level level)
{
    m_scheme.level = level;
}

void frmColorCode::cmdDefaults_Click()
{
    m_scheme.level = ColourScheme::Level::Basic;
    m_scheme.elements = ColourScheme::defaultElements();
    // After Defaults, OK clears all four stored colours.
    m_followsDefault.fill(true);
    showLevel();
    showSwatches();
    showElementColour();
}

void frmColorCode::cmdOK_Click()
{
    // Save first: it writes every element's colour, and the loop below then overwrites the
    // default-following keys with empty text. In the other order those colours would stay stored.
    m_scheme.save(m_settings);
    for (int k = 0; k < 4; ++k)
        if (m_followsDefault[size_t(k)])
            m_settings.save(*elementKeys[k], QString());
    {
        // The inner scope restores the cursor before accept() closes the dialog.
        BusyCursor busy;
        RecolourPage(m_surface);
    }
    accept();
}

void frmColorCode::cmdCancel_Click()
{
    reject();
}

void frmColorCode::cmdHelp_Click()
{
    ShowHelpTopic(HelpTopic::CodeColoring);
}

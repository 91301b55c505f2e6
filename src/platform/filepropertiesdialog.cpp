/*
 * Builds a read-only properties dialog for one file from a single QFileInfo. Each property becomes
 * a form row whose value is a selectable label, and a Close button follows the rows. Sizes and
 * times are written in the user's locale, and the type comes from the MIME database's description.
 */
#include "platform/filepropertiesdialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QVBoxLayout>

namespace {
// Writes nine characters: read, write and execute for the owner, then the group, then others, with
// "-" for each missing right. Read and write for the owner plus read for the rest give
// "rw-r--r--".
QString permissionText(QFile::Permissions p)
{
    QString s;
    const auto bit = [&](QFile::Permission flag, QChar c) { s += p.testFlag(flag) ? c : u'-'; };
    bit(QFile::ReadOwner, u'r'); bit(QFile::WriteOwner, u'w'); bit(QFile::ExeOwner, u'x');
    bit(QFile::ReadGroup, u'r'); bit(QFile::WriteGroup, u'w'); bit(QFile::ExeGroup, u'x');
    bit(QFile::ReadOther, u'r'); bit(QFile::WriteOther, u'w'); bit(QFile::ExeOther, u'x');
    return s;
}
} // namespace

FilePropertiesDialog::FilePropertiesDialog(const QString &file, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FilePropertiesDialog"));
    const QFileInfo info(file);
    setWindowTitle(tr("%1 Properties").arg(info.fileName()));

    auto *form = new QFormLayout;
    // The row's label doubles as the value's accessible name, so assistive tools announce what the
    // value is and not just its text.
    const auto row = [&](const QString &label, const QString &value) {
        auto *v = new QLabel(value, this);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        v->setAccessibleName(label);
        form->addRow(label, v);
    };
    const QLocale locale;
    row(tr("Name:"), info.fileName());
    row(tr("Folder:"), info.absolutePath());
    row(tr("Type:"), QMimeDatabase().mimeTypeForFile(info).comment());
    row(tr("Size:"), tr("%1 (%2 bytes)")
                         .arg(locale.formattedDataSize(info.size()), locale.toString(info.size())));
    row(tr("Modified:"), locale.toString(info.lastModified(), QLocale::LongFormat));
    row(tr("Accessed:"), locale.toString(info.lastRead(), QLocale::LongFormat));
    row(tr("Permissions:"), permissionText(info.permissions()));
    row(tr("Owner:"), info.owner());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so its click arrives as rejected() and closes the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

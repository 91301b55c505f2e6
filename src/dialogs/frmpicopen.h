#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class PickerBrowser;

namespace Ui {
class FrmPicopen;
}

// "Please Select an Image:" — browses folders for JPEG, GIF and PNG pictures with a preview;
// the chosen picture's full path goes to writeTarget when the user presses Open.
class FrmPicopen : public QDialog
{
    Q_OBJECT
public:
    // writeTarget receives the chosen picture's full path when the user presses Open.
    FrmPicopen(const QString &startFolder, std::function<void(const QString &)> writeTarget,
               QWidget *parent = nullptr);
    ~FrmPicopen() override;
    void setStatus(const QString &status); // lblStatus: "1" page wizard, "2" table wizard

    QString currentFolder() const;
    // Shows another folder; false (staying where it was) when that folder cannot be listed.
    bool browse(const QString &folder);

private:
    void showPreview(const QString &path);
    void cmdOpen_Click();
    void choose(const QString &path);

    std::unique_ptr<Ui::FrmPicopen> ui;
    std::function<void(const QString &)> target;
    PickerBrowser *m_browser = nullptr;
};

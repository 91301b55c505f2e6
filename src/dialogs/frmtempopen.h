#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class PickerBrowser;

namespace Ui {
class frmTempOpen;
}

// "Please Select a Template" — browses folders for .wpt page templates and previews a
// template's colours and background picture; Open hands the full path to writeTarget.
class frmTempOpen : public QDialog
{
    Q_OBJECT
public:
    frmTempOpen(const QString &startFolder, std::function<void(const QString &)> writeTarget,
                QWidget *parent = nullptr);
    ~frmTempOpen() override;

    QString currentFolder() const;
    // Shows another folder; false (staying where it was) when that folder cannot be listed.
    bool browse(const QString &folder);

private:
    void showPreview(const QString &path);
    void clearPreview();
    void cmdOpen_Click();
    void choose(const QString &path);

    std::unique_ptr<Ui::frmTempOpen> ui;
    std::function<void(const QString &)> target;
    PickerBrowser *m_browser = nullptr;
};

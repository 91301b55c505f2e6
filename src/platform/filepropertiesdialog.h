#pragma once
// A file's properties: where it is, what it is, how big, when it changed, who may use it.

#include <QDialog>

class FilePropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FilePropertiesDialog(const QString &file, QWidget *parent = nullptr);
};

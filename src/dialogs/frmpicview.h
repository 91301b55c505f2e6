#pragma once
// Quick Picture Wizard: a modeless, resizable window that browses for pictures, previews the one
// chosen, and writes an image, or an image inside a link, at the caret of the page; it stays open
// so that several pictures can go in one after another.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

#include "markup/pictures.h"

class FolderLists;
class fRTFEditor;
class Prompts;
class SourceSurface;

namespace Ui {
class frmPicView;
}

// Where a picture of `picture` size is drawn in a box of `box` size: reduced to fit with its
// proportions kept, never enlarged, centred.
QRect fitPreview(const QSize &picture, const QSize &box);

// The preview box: the chosen picture drawn by fitPreview.
class PicturePreview : public QWidget
{
    Q_OBJECT
public:
    explicit PicturePreview(QWidget *parent = nullptr);
    // image may be decoded smaller than fullSize; it is drawn as if it had that size.
    void setPicture(const QImage &image, const QSize &fullSize);
    void clear();
    bool hasPicture() const { return !m_image.isNull(); }
    QSize pictureSize() const { return m_fullSize; }
    // Where the picture is drawn now.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image; // picHidden
    QSize m_fullSize;
};

class frmPicView : public QWidget
{
    Q_OBJECT
public:
    // The lists start at startFolder (the main window's folder list). afterInsert runs after each
    // insertion (the main window gives the page the keyboard back).
    frmPicView(SourceSurface &surface, Prompts &prompts, const QString &workDir,
               const QString &startFolder, std::function<void()> afterInsert,
               QWidget *parent = nullptr);
    ~frmPicView() override;

    FolderLists &lists() const { return *m_lists; }
    PicturePreview &preview() const;
    PictureFields fields() const;

private:
    void Form_Load(const QString &startFolder);
    void Dir1_Change();
    void File1_Click(const QString &name);
    void cmdAdd_Click();
    void Command1_Click();
    void cmdHelp_Click();
    void insert(const Markup &markup);

    std::unique_ptr<Ui::frmPicView> ui;
    SourceSurface &m_surface;
    Prompts &m_prompts;
    QString m_workDir;
    std::function<void()> m_afterInsert;
    FolderLists *m_lists = nullptr;
};

// Opens the picture window over the main window, or brings back the one open (restored to its
// normal size when minimised): there is never a second one.
frmPicView *ShowPictures(fRTFEditor &window);

#pragma once

#include "formats/FileStamp.h"
#include "media/ThumbnailLayout.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QStringList>

#include <functional>

class QFrame;
class QScrollBar;
class Thumbnail;

// The pictures pane: the column of thumbnails IP(1), IP(2)... inside PH
// inside PP, and the scroll bar PS whose value is the thumbnail at the top
// (minimum 1, maximum the number of thumbnails, disabled when there are
// none; with none its range is 0..0). It keeps the decoded pictures of the
// article on screen, so rebuilding the same list does not read the files
// again, and those of the last articles shown (up to 64 MB and 256
// pictures), so going back reads a picture again only when its file changed.
// A picture that cannot be loaded gets an empty thumbnail. The widgets
// belong to the main window and outlive the pane.
//   PicturesPane pane(pp, ph, ps);
//   pane.setDescriptionSource([&book](const QString& f) { return book.mediaDescription(f); });
//   pane.makeBmps(pictureList); // pictureList now holds only the pictures
//   pane.layoutPicturesPane();
//   pane.showThumbnails(false);
class PicturesPane : public QObject {
    Q_OBJECT
public:
    PicturesPane(QFrame* pp, QWidget* ph, QScrollBar* ps, QObject* parent = nullptr);
    ~PicturesPane() override;

    // Tooltip of a picture from its file name; "(без описания)" when unset.
    void setDescriptionSource(std::function<QString(const QString& fileName)> source);

    // MakeBMPS: keeps the pictures of pictureList, in order, and builds one
    // thumbnail for each; the list is compacted to them.
    void makeBmps(QStringList& pictureList);
    // LayoutPicturesPane: hides every thumbnail and places the column from
    // the scroll bar's value on; the caller shows them.
    void layoutPicturesPane();
    // Shows thumbnails PS value..count, or all of them.
    void showThumbnails(bool all);
    // The picture link j is selected: only j keeps a border and comes to the top.
    void selectThumbnail(int j);

    // The thumbnail of a link target (0 when it has none) and back.
    int thumbnailOf(const QString& target) const;
    QString picturePath(int i) const; // empty outside 1..count
    // The picture link to target is selected: its thumbnail, if any, as selectThumbnail.
    void selectPicture(const QString& target);

    // Thumbnails that Tab reaches (keyboard navigation); a thumbnail scrolled
    // out of the column comes back into it.
    void setThumbnailsFocusable(bool on);
    void revealThumbnail(int i);

    int count() const { return m_count; }
    Thumbnail* thumbnail(int i) const; // 1..count; IP(1) also with none
    QPixmap pixmap(int i) const;
    // A picture file decoded, or a null pixmap; only a regular file is read.
    static QPixmap loadPixmap(const QString& path) { return loadPicture(path).pixmap; }
    // The picture a link shows full screen: the file, or when it cannot be
    // read, that link's own thumbnail (the pane numbers pictures alone, so
    // media row r is not thumbnail r once other media come first).
    QPixmap pictureFor(const QString& path) const;
    int selectedThumbnail() const { return m_selectedThumbnail; }
    QScrollBar* scrollBar() const { return m_ps; }

signals:
    void fullScreenRequested(int i, const QPixmap& picture);
    void contextMenuRequested(int i, QPoint globalPos); // SelectedThumbnail is i
    void statusText(const QString& text);
    void scrollBarFocused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Picture {
        QPixmap pixmap;
        QSizeF size; // hundredths of a millimetre; empty when not loaded
    };
    static Picture loadPicture(const QString& path);
    // From the pictures shown lately while its file is unchanged, else read.
    Picture recentPicture(const QString& path);
    // Drops the least recently shown beyond the budget, never one of `shown`.
    void trimRecent(const QStringList& shown);
    Thumbnail* createThumbnail(int i);
    void destroyThumbnailsFrom(int i);
    void setScrollRange(int count);
    void applyPlace(int i);
    double dpi() const;
    void onValueChanged();
    void onChange();
    void onScroll();
    void onRightPressed(int i, QPoint globalPos);
    void onClicked(int i);

    QFrame* m_pp;
    QWidget* m_ph;
    QScrollBar* m_ps;
    std::function<QString(const QString&)> m_description;
    QList<Thumbnail*> m_thumbs;   // index 0 is IP(1)
    QList<ThumbnailRect> m_rects; // twips, as m_thumbs
    QList<QString> m_paths;       // of the thumbnails
    struct Recent {
        Picture picture;
        QString file; // found on the disk
        FileStamp stamp;
        quint64 used = 0;
    };
    // Pictures shown lately, by path; those of m_paths always among them.
    QHash<QString, Recent> m_recent;
    quint64 m_uses = 0;
    int m_count = 0;
    int m_selectedThumbnail = 0;
    bool m_focusable = false;
};

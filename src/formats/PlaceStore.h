#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Where the reader stood in a book when it ended: the article on screen, its
// scroll position (the text at the top of the view: its book offset and the
// pixels of its line above the edge, which any re-wrap keeps; the scroll
// bar's value for places kept before) and selection, the main window's geometry and state, the
// two splitters (left edges in twips), the three pane switches and the
// section-numbers switch.
struct ReadingPlace {
    int article = 0;
    int scroll = 0;
    int topOffset = -1; // < 0: not known, the scroll value stands
    int topInto = 0;
    int selStart = 0;
    int selLength = 0;
    QByteArray geometry; // QWidget::saveGeometry()
    int windowState = 0; // Qt::WindowStates
    double sep1 = -1;    // < 0: not known
    double sep2 = -1;
    bool contents = true;
    bool pictures = true;
    bool toolbar = true;
    bool sectionNumbers = false;

    bool operator==(const ReadingPlace&) const = default;
};

// The places kept per book in the user's own configuration (QSettings' INI
// form, written through UserSettingsFile: path()), keyed by the book's folder, and
// the switch "Открывать книгу там, где чтение закончилось" (on unless turned
// off). The book's own files are never touched.
//   PlaceStore store;
//   store.save(folder, place);
//   int k = PlaceStore::startArticle(store.load(folder), store.resumeEnabled(), nodeCount);
class PlaceStore {
public:
    PlaceStore() = default;

    bool resumeEnabled() const;
    // False, with the system's reason, when the configuration could not be written.
    bool setResumeEnabled(bool on, QString* why = nullptr);

    std::optional<ReadingPlace> load(const QString& bookFolder) const;
    // The place to open the book at: the kept one, unless resuming is off.
    std::optional<ReadingPlace> resumePlace(const QString& bookFolder) const;
    bool save(const QString& bookFolder, const ReadingPlace& place, QString* why = nullptr);

    // The file that keeps them.
    static QString path();

    // The settings group of a book: the same folder written differently
    // ("a/b/", "a//b") gives the same group.
    static QString bookGroup(const QString& bookFolder);
    // The article to open at start: the kept one when resuming is on and it
    // is an article of the book, else 1.
    static int startArticle(const std::optional<ReadingPlace>& place, bool resume,
                            int articleCount);
};

#pragma once

#include <QStringList>

#include <functional>

// The books opened last, newest first, at most nine, kept in the user's
// configuration file (never in a book). A write that fails is told to the
// failure handler with the file and the system's reason.
//   RecentBooks recent(UserSettingsFile::recentPath());
//   recent.add("/books/fish");
//   recent.folders().first() == "/books/fish"
class RecentBooks {
public:
    static constexpr int capacity = 9;

    explicit RecentBooks(QString path) : m_path(std::move(path)) {}
    ~RecentBooks();

    void setFailureHandler(std::function<void(const QString& path, const QString& reason)> handler)
    {
        m_onFailure = std::move(handler);
    }

    QStringList folders() const;
    // False when the file could not be written (the handler was told).
    bool add(const QString& folder);

    // Puts the folder in front at once for folders() and add(), and writes it
    // at flush(), at the next add() or at the end, whichever comes first.
    void addLater(const QString& folder);
    void flush();

    // The book a start without an argument reopens: the newest of the list
    // that is still a book; "" when none is.
    QString lastPresent() const;

    // Where "Открыть книгу" starts when no book of the list is there: the
    // nearest folder that still exists above the newest one ("/books" for a
    // gone "/books/fish"); "" when none does.
    QString folderToAskIn() const;

    // "Очистить список" and the removal of the books that are gone; false
    // when the file could not be written (the handler was told).
    bool clear();
    bool removeGone();

    // The list with the folder in front, once, cut to the capacity.
    static QStringList withFront(QStringList list, const QString& folder);

private:
    QStringList stored() const;
    bool store(const QStringList& list);

    QString m_path;
    QString m_pending;
    std::function<void(const QString&, const QString&)> m_onFailure;
};

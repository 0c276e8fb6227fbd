#pragma once

#include <QStringList>

class QSettings;

// The books opened last, newest first, at most nine, kept in the user's
// configuration (never in a book).
//   QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Orvanta", "Orvanta");
//   RecentBooks recent(s);
//   recent.add("/books/fish");
//   recent.folders().first() == "/books/fish"
class RecentBooks {
public:
    static constexpr int capacity = 9;

    explicit RecentBooks(QSettings& settings) : m_settings(settings) {}
    ~RecentBooks();

    QStringList folders() const;
    void add(const QString& folder);

    // Puts the folder in front at once for folders() and add(), and writes it
    // at flush(), at the next add() or at the end, whichever comes first.
    void addLater(const QString& folder);
    void flush();

    // The list with the folder in front, once, cut to the capacity.
    static QStringList withFront(QStringList list, const QString& folder);

private:
    QSettings& m_settings;
    QString m_pending;
};

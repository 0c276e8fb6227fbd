#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// An INI text held in memory with the lookup rules of the platform's profile
// routines: section and key names match without regard to case, blanks
// around key and value are ignored, quotes around a whole value ("..." or
// '...') are dropped, the first section and key of a name win, and a value
// longer than capacity - 1 characters is cut.
//   IniDocument d = IniDocument::fromText("[Config]\r\nFontSize = 12\r\n");
//   d.value("config", "fontsize", "0", 100) == "12"
class IniDocument {
public:
    IniDocument() = default;
    static IniDocument fromText(const QString& text);

    QString value(const QString& section, const QString& key, const QString& defaultValue,
                  int capacity) const;
    bool contains(const QString& section, const QString& key) const;

    // The keys that lookups find in a section (the first of each name), in
    // file order, spelled as written, with their 1-based line numbers.
    struct KeyLine {
        QString key;
        QString value;
        int line = 0;
    };
    QList<KeyLine> keysOf(const QString& section) const;

    // Replaces the first key of that name in the section (the line becomes
    // key=value), or adds the key at the end of its section, adding the
    // section at the end of the text when it is missing. Reading gives the
    // value back unchanged: one that begins and ends with a quote, or with
    // blanks, is written inside another pair of double quotes.
    void setValue(const QString& section, const QString& key, const QString& value);
    // Removes every line of that key in the section.
    void removeKey(const QString& section, const QString& key);

    // The text with CR LF line ends.
    QString toText() const;

private:
    struct Line {
        QString text;
        QString section; // folded name of the section the line belongs to
        QString key;     // folded key; empty for headers, comments and blanks
        QString value;
    };
    static QString fold(QStringView s) { return s.trimmed().toString().toCaseFolded(); }
    static Line parseLine(const QString& text, const QString& currentSection);
    void reindex();

    QList<Line> m_lines;
    QHash<QString, qsizetype> m_firstKey; // "section\nkey" -> line index
    QHash<QString, qsizetype> m_sectionHeader;
};

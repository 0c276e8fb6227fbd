#pragma once

#include "formats/IniDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

// The subject index as the authoring tool writes it: "\Index.Txt" (section
// ROOT: ITEMS, ITEM1..ITEMn; one section per tab: COUNT and "<row>LINK") and
// one list file "\RES\<name>.qvx" per tab (the letters line, then COUNT
// rows). Everything missing reads as empty; nothing here fails. A section
// name with "\", "/" or ".." names no list file: its tab has an empty list.
//   SubjectIndex index;
//   index.load(programFolder);
//   index.sections()[0].rows;           // "-А-", "Амур", ...
//   index.target(0, 2) == "#3.1.";      // key "2LINK" of the first tab
class SubjectIndex {
public:
    struct Section {
        QString name; // the tab's caption and the list file's name
        int count = 0;
        QString letters;
        QStringList rows;
    };

    // Values are read as into a 100-character buffer; a missing key is "0".
    static constexpr int valueCapacity = 100;
    // More tabs than any book has; a damaged ITEMS cannot create thousands.
    static constexpr int maxSections = 1000;

    void load(const QString& programFolder);

    const QList<Section>& sections() const { return m_sections; }
    // The target value of row r (1-based) of section i (0-based); "0" when
    // the row has no LINK key or there is no such section.
    QString target(int section, int row) const;

    // A number as the index stores it: leading blanks, an optional sign and
    // digits; anything else, a negative number or one beyond 32767 is 0.
    static int readNumber(const QString& value);

    // Whether the book has a subject index: its index file is there and not
    // empty (the index commands are enabled only then).
    static bool isPresent(const QString& programFolder);

    // "\RES\<name>.qvx" under the program folder.
    static QString listFilePath(const QString& programFolder, const QString& sectionName);

private:
    QString value(const QString& section, const QString& key) const;
    void readListFile(const QString& programFolder, Section* section) const;

    IniDocument m_ini;
    QList<Section> m_sections;
};

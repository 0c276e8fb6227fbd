#pragma once

#include <QList>
#include <QString>

// One entry of the subject index: the text shown in the list and the target
// value stored in "\Index.Txt" (a marker character, then an outline number,
// or "^" and a path under the media folder).
struct IndexEntry {
    QString text;
    QString target;
};

// One tab of the subject index as written to "\Index.Txt" and
// "\RES\<name>.qvx": entries sorted in Russian alphabetical order, each group
// of an initial letter opened by a separator row "-А-" (a row without a
// target), and the letters line holding the initial letter of every entry.
// Entries that begin with "Ё" go with "Е"; entries whose initial letter has
// no letter tab (Й, Ъ, Ы, Ь, Latin, digits) end the list without a group.
//   IndexSection s = IndexSection::build("Рыбы", {{"Щука", "#3.1."}, {"Окунь", "#3.2."}});
//   s.rows: "-О-", "Окунь", "-Щ-", "Щука"; s.letters: "ОЩ"
struct IndexSection {
    QString name;
    QString letters;
    QList<IndexEntry> rows; // separators have an empty target

    static IndexSection build(const QString& name, QList<IndexEntry> entries);
    // The 28 letters of the index window's letter bar, in their order.
    static const QString& tabLetters();
};

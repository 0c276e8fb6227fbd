#pragma once

#include <QStringView>

// The find operation of the article view, on plain text in book offsets.
// Options are the view's flags: 2 whole word, 4 match case, 8 leave the
// selection (the last one only matters to the view). Every character of the
// searched text stands for itself.
//   TextFinder::find(u"Рыба и рыбка", u"РЫБ", 1, -1, 0) == 7
namespace TextFinder {
enum Option { WholeWord = 2, MatchCase = 4, KeepSelection = 8 };

// Offset of the first match that lies wholly in [start, end), or -1.
// end < 0 means to the end of the text.
qsizetype find(QStringView text, QStringView what, qsizetype start, qsizetype end, int options);

// Letters, digits and the underscore make words.
bool isWordChar(QChar c);
} // namespace TextFinder

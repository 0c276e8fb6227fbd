#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The letter bar of the subject index: its 28 tabs, which of them a
// section's letters line enables, and where a letter's group starts.
namespace IndexLetters {

// "А" ... "Я" without "Ё", "Й", "Ъ", "Ы", "Ь", in tab order.
const QString& tabLetters();

// The tabs the letters line enables. One cursor walks the line: each tab in
// turn takes, up to count times, the letter under the cursor when it is that
// tab's letter (in either case) and moves on; a tab that took none is
// disabled. So a letter out of tab order stops every later tab.
//   enabledTabs("аАб", 3) enables "А" and "Б" only.
QList<bool> enabledTabs(const QString& lettersLine, int count);

// "-" + the letter in upper case + "-".
QString separatorText(QChar letter);

// The row (0-based) of the letter's separator row "-Б-", matched without
// regard to case; the last one when there are several, -1 when none.
int separatorRow(const QStringList& rows, QChar letter);

} // namespace IndexLetters

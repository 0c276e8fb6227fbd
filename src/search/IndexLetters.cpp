#include "search/IndexLetters.h"

namespace IndexLetters {

const QString& tabLetters()
{
    static const QString t = QStringLiteral("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ");
    return t;
}

QList<bool> enabledTabs(const QString& lettersLine, int count)
{
    QList<bool> enabled;
    qsizetype cursor = 0;
    for (const QChar tab : tabLetters()) {
        // Once the letter under the cursor differs, the remaining comparisons
        // of this tab see the same letter and fail too.
        int taken = 0;
        while (taken < count && cursor < lettersLine.size() &&
               lettersLine.at(cursor).toUpper() == tab) {
            ++taken;
            ++cursor;
        }
        enabled.append(taken > 0);
    }
    return enabled;
}

QString separatorText(QChar letter)
{
    return '-' + QString(letter.toUpper()) + '-';
}

int separatorRow(const QStringList& rows, QChar letter)
{
    const QString separator = separatorText(letter);
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        if (rows[i].toUpper() == separator)
            return int(i);
    }
    return -1;
}

} // namespace IndexLetters

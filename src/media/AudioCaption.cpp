/*
 * Formats the audio window's caption, with the length written as seconds in the locale's decimal
 * separator.
 */
#include "media/AudioCaption.h"

QString AudioCaption::title()
{
    return QStringLiteral("Аудиофрагмент");
}

QString AudioCaption::seconds(qint64 milliseconds, const QLocale& locale)
{
    // A length the player does not know yet comes as 0 or -1.
    const qint64 hundredths = std::max<qint64>(milliseconds, 0) / 10;
    // 12300 ms gives 1230 hundredths, so "12" with fraction 30, then "30" trimmed to "3", giving
    // "12.3" in the C locale; 12050 gives "12.05".
    QString text = QString::number(hundredths / 100);
    const qint64 fraction = hundredths % 100;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(2, '0');
        if (digits.endsWith('0'))
            digits.chop(1);
        text += locale.decimalPoint() + digits;
    }
    return text;
}

QString AudioCaption::caption(qint64 milliseconds, const QLocale& locale)
{
    return title() + " (" + seconds(milliseconds, locale) + " c)";
}

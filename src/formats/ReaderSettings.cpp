/*
 * Parses and formats the colour list and favourite-font entries of the reader's settings. It
 * converts between 0x00BBGGRR integers and QColor, and builds the article font from the chosen
 * face and size.
 */
#include "formats/ReaderSettings.h"

namespace {

// The text is parsed as a 64-bit number and narrowed to 32 bits, so a colour written unsigned,
// such as 4294967295, still parses and keeps its bit pattern.
bool toInt32(QStringView s, qint32* out)
{
    bool ok = false;
    const qint64 v = s.trimmed().toLongLong(&ok);
    *out = static_cast<qint32>(v);
    return ok;
}

} // namespace

bool ColorScheme::parse(const QString& value, ColorScheme* out)
{
    const QStringList f = value.split(',');
    if (f.size() < 5)
        return false;
    ColorScheme c;
    qint32* fields[] = {&c.textColor, &c.backgroundColor, &c.articleLinkColor, &c.pictureLinkColor,
                        &c.mediaLinkColor};
    // The last colour is the whole rest after the fourth comma; separators
    // after it ("...,8421504,") add nothing.
    QString rest = f.mid(4).join(',');
    while (!rest.isEmpty() && (rest.back() == ',' || rest.back() == ' '))
        rest.chop(1);
    for (int i = 0; i < 5; ++i) {
        if (!toInt32(i < 4 ? QStringView(f[i]) : QStringView(rest), fields[i]))
            return false;
    }
    *out = c;
    return true;
}

QString ColorScheme::toString() const
{
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(textColor)
        .arg(backgroundColor)
        .arg(articleLinkColor)
        .arg(pictureLinkColor)
        .arg(mediaLinkColor);
}

QColor colorFromBgr(qint32 bgr)
{
    const quint32 v = static_cast<quint32>(bgr);
    // 0x0000FF gives pure red, and 0xFF0000 gives pure blue.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

qint32 bgrFromColor(const QColor& c)
{
    // Alpha is dropped.
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

int leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    int n = 0;
    // Only ASCII digits count, so other Unicode digits end the number.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        n = n * 10 + (text[i].unicode() - '0');
        // Reading stops once the number passes 100000.
        if (n > 100000)
            break;
        ++i;
    }
    return n;
}

FavouriteFont FavouriteFont::parse(const QString& entry)
{
    FavouriteFont f;
    const qsizetype comma = entry.indexOf(',');
    f.face = comma < 0 ? entry : entry.left(comma);
    // An entry without a comma gives size 0.
    f.size = comma < 0 ? 0 : leadingNumber(QStringView(entry).mid(comma + 1));
    return f;
}

QString FavouriteFont::entryText(const QString& face, int size)
{
    // The " пт" suffix is what leadingNumber() stops at when parse() reads the entry back.
    return face + ',' + QString::number(size) + QStringLiteral(" пт");
}

QFont ReaderSettings::textFont(QFont base) const
{
    base.setFamily(textFontName);
    // A size of 0 keeps base's size.
    if (textFontSize > 0)
        base.setPointSize(textFontSize);
    base.setBold(false);
    base.setItalic(false);
    return base;
}

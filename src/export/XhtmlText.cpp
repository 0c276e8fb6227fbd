/*
 * Escapes text for XHTML and wraps a body into a full page, returned as UTF-8 bytes.
 */
#include "export/XhtmlText.h"

namespace XhtmlText {

QString escape(QStringView text)
{
    QString out;
    // Reserves an eighth more than the input, for the entities that escaping adds.
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        // U+FFFE and U+FFFF, also not allowed in XML, are dropped too.
        case 0xFFFE:
        case 0xFFFF:
            break;
        default:
            if (c.unicode() >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += c;
        }
    }
    return out;
}

QByteArray page(const QString& title, const QString& body, Flavour flavour,
                const QString& styleSheet)
{
    QString out;
    if (flavour == Epub)
        out += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    out += QLatin1String("<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"");
    if (flavour == Epub)
        out += QLatin1String(" xmlns:epub=\"http://www.idpf.org/2007/ops\"");
    out += QLatin1String(" lang=\"ru\" xml:lang=\"ru\">\n<head>\n<meta charset=\"utf-8\"/>\n");
    // The title and the style sheet's href are escaped; escaping the quote keeps the href
    // attribute closed.
    out += QLatin1String("<title>") + escape(title) + QLatin1String("</title>\n");
    out += QLatin1String("<link rel=\"stylesheet\" type=\"text/css\" href=\"") +
           escape(styleSheet) + QLatin1String("\"/>\n</head>\n<body>\n");
    // The body is inserted as it is, so the caller must escape it beforehand.
    out += body;
    out += QLatin1String("</body>\n</html>\n");
    return out.toUtf8();
}

} // namespace XhtmlText

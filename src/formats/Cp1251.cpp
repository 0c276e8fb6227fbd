#include "formats/Cp1251.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

namespace {

constexpr char16_t kNoChar = 0xFFFD;

// The byte-to-character table comes from the real codec once; decoding an
// article is then a plain table lookup with offsets kept one to one.
const std::array<char16_t, 256>& table()
{
    static const std::array<char16_t, 256> t = [] {
        std::array<char16_t, 256> r{};
        QStringDecoder dec("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const QString s = dec.decode(QByteArrayView(&c, 1));
            r[b] = s.size() == 1 ? s.at(0).unicode() : kNoChar;
        }
        return r;
    }();
    return t;
}

// The other way round: only characters that a byte stands for, so what is
// written reads back as it was.
const QHash<char16_t, char>& bytes()
{
    static const QHash<char16_t, char> m = [] {
        QHash<char16_t, char> r;
        const auto& t = table();
        for (int b = 0; b < 256; ++b) {
            if (t[b] != kNoChar && !r.contains(t[b]))
                r.insert(t[b], static_cast<char>(b));
        }
        return r;
    }();
    return m;
}

// Length of the character at i: 2 for a whole surrogate pair.
qsizetype charLength(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

namespace Cp1251 {

QString decode(QByteArrayView data)
{
    const auto& t = table();
    QString out(data.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < data.size(); ++i)
        dst[i] = QChar(t[static_cast<unsigned char>(data[i])]);
    return out;
}

QByteArray encode(QStringView text)
{
    const auto& map = bytes();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); i += charLength(text, i)) {
        const auto it = map.constFind(text[i].unicode());
        out += it == map.cend() || charLength(text, i) == 2 ? '?' : *it;
    }
    return out;
}

QString firstUnencodable(QStringView text)
{
    const auto& map = bytes();
    for (qsizetype i = 0; i < text.size(); i += charLength(text, i)) {
        if (charLength(text, i) == 2 || !map.contains(text[i].unicode()))
            return text.mid(i, charLength(text, i)).toString();
    }
    return QString();
}

QChar toChar(unsigned char byte)
{
    return QChar(table()[byte]);
}

} // namespace Cp1251

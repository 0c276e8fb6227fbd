#include "formats/Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace {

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
            r[b] = s.size() == 1 ? s.at(0).unicode() : char16_t(0xFFFD);
        }
        return r;
    }();
    return t;
}

} // namespace

namespace Cp1251 {

QString decode(QByteArrayView bytes)
{
    const auto& t = table();
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(t[static_cast<unsigned char>(bytes[i])]);
    return out;
}

QByteArray encode(QStringView text)
{
    QStringEncoder enc("windows-1251", QStringConverter::Flag::Default);
    QByteArray out = enc.encode(text);
    return out;
}

QChar toChar(unsigned char byte)
{
    return QChar(table()[byte]);
}

} // namespace Cp1251

#pragma once

#include <QByteArray>
#include <QString>

// Windows-1251 text of the book files: one byte is one character, so byte
// offsets and character offsets agree.
//   Cp1251::decode("\xCF\xF0\xE8") == u"При"
//   Cp1251::encode(u"Ω1") == "?1"; Cp1251::firstUnencodable(u"aΩ中") == u"Ω"
namespace Cp1251 {
QString decode(QByteArrayView bytes);
// A character that Windows-1251 has no byte for is written as "?" (one
// "?" for a character outside the basic plane as well).
QByteArray encode(QStringView text);
// The first character of the text that Windows-1251 cannot hold, whole
// (both halves of a surrogate pair); empty when every character fits.
QString firstUnencodable(QStringView text);
inline bool canEncode(QStringView text)
{
    return firstUnencodable(text).isEmpty();
}
// The character a single byte stands for.
QChar toChar(unsigned char byte);
} // namespace Cp1251

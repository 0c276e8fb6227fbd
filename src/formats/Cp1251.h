#pragma once

#include <QByteArray>
#include <QString>

// Windows-1251 text of the book files: one byte is one character, so byte
// offsets and character offsets agree.
//   Cp1251::decode("\xCF\xF0\xE8") == u"При"
namespace Cp1251 {
QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);
// The character a single byte stands for.
QChar toChar(unsigned char byte);
} // namespace Cp1251

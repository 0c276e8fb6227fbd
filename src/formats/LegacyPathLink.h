#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A path whose bytes are not UTF-8 (a folder unpacked from an old archive
// keeps its Windows-1251 name) cannot travel in a QString. It is made
// reachable through a symbolic link in linkFolder, named as Windows-1251
// reads the last such name, with a short code of the whole path that keeps
// two such folders apart; the rest of the path follows the link. The link is
// kept, so that the recent books and kept places name the book the same way
// next time. Anything else comes back as it is.
//   LegacyPathLink::reachable("/books/\xD0\xFB\xE1\xFB/RES",
//   "/home/u/.local/share/Orvanta/folders")
//     == "/home/u/.local/share/Orvanta/folders/Рыбы (3f0c9a1e)/RES"
namespace LegacyPathLink {

QString reachable(const QByteArray& path, const QString& linkFolder);
// The command line's arguments after the program's name, each made reachable.
QStringList arguments(int argc, char** argv, const QString& linkFolder);

} // namespace LegacyPathLink

#pragma once

#include <QString>
#include <QStringList>

// The files of a compiled book, relative to its folder, as the book writes
// them; resolveBookPath() finds them in any letter case.
//   resolveBookPath(folder, BookFiles::contents)
namespace BookFiles {
inline const QString texts = QStringLiteral("RES\\Resource01.Dat");    // article texts
inline const QString ranges = QStringLiteral("RES\\Resource02.Dat");   // article ranges
inline const QString contents = QStringLiteral("RES\\Resource03.Dat"); // contents lines
inline const QString links = QStringLiteral("RES\\Resource04.Dat");    // link rows
inline const QString descriptions = QStringLiteral("RES\\arts.dat");   // article descriptions
inline const QString pictures = QStringLiteral("Pictures.Txt");        // picture descriptions
inline const QString index = QStringLiteral("Index.Txt");              // the subject index
inline const QString config = QStringLiteral("Quillet.cfg");           // the reader's settings
inline const QString bookmarks = QStringLiteral("RES\\bookmarks.dat"); // the reader's bookmarks

// The list file of one subject index section: "RES\<name>.qvx".
inline QString indexSection(const QString& name)
{
    return QStringLiteral("RES\\") + name + QStringLiteral(".qvx");
}
} // namespace BookFiles

// Book file names are written Windows-style ("\RES\Resource01.Dat") and were
// made on a case-insensitive system. resolveBookPath() turns them into a real
// path under the program folder, matching every component without regard to
// case; a component that does not exist keeps its spelling.
//   resolveBookPath("/books/fish", "\\RES\\resource01.dat") -> "/books/fish/res/Resource01.Dat"
QString resolveBookPath(const QString& programFolder, const QString& name);

// The same for a full Windows-style or native path ("D:\MEDIA\a.BMP" stays
// as it is apart from the separators; "/media/x\\A.bmp" is matched by case).
QString resolveNativePath(const QString& path);

// The part of a target after its last "\" (or "/"); the whole text when it has none.
QString lastPathComponent(const QString& target);

// Names that the book's own files give are followed only inside the book's
// folder and its media folder. staysInside() joins folder and name ("\" or
// "/" between components, "." and ".." applied without looking at the disk)
// and tells whether the result lies in one of the allowed folders.
//   staysInside("/b/media", "..\\..\\etc\\passwd", {"/b/media", "/b"}) == false
//   staysInside("/b/media", "..\\RES\\a.bmp", {"/b/media", "/b"})      == true
bool staysInside(const QString& folder, const QString& name, const QStringList& allowed);

// A name that stands for one file of a known folder (a section of the
// subject index names its list file): no "\", no "/" and no "..".
bool isPlainFileName(const QString& name);

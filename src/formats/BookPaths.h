#pragma once

#include <QString>
#include <QStringList>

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

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The lines of a book file as raw bytes: CR LF ends a line (a lone LF ends
// one too) and a last line without an end counts like the others. A file
// that cannot be read has no lines.
QList<QByteArray> readBookLines(const QString& path);

// The same lines over bytes already read, without copying them; the views
// point into `bytes`.
QList<QByteArrayView> splitBookLines(QByteArrayView bytes);

#pragma once

#include "formats/BookLimits.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The lines of a book file as raw bytes: CR LF ends a line (a lone LF ends
// one too) and a last line without an end counts like the others. A file
// written with CR alone (no LF anywhere) has its lines split at each CR. A
// file that cannot be read (RegularFile), or is larger than limit, has no lines.
QList<QByteArray> readBookLines(const QString& path, qint64 limit = BookLimits::kDescriptionBytes);

// The same lines over bytes already read, without copying them; the views
// point into `bytes`.
QList<QByteArrayView> splitBookLines(QByteArrayView bytes);

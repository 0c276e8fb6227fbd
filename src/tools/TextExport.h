#pragma once

#include <QByteArray>
#include <QString>

class QMimeData;

// The forms an exported text takes: a file in Windows-1251 ended by one
// CR LF (rich text ends the same way), written so that a failure leaves an
// existing file as it was, and clipboard data with plain and rich text.
//   TextExport::writeFile(path, TextExport::plainFile("Текст\r\nдальше"));
class TextExport {
public:
    static QByteArray plainFile(const QString& text);
    static QByteArray richFile(const QByteArray& rtf);

    // Creates or replaces the file through a temporary file beside it;
    // error takes the system's reason for a failure.
    static bool writeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

    // text/plain, text/rtf and, when given, text/html; the caller owns it.
    static QMimeData* mimeData(const QString& plain, const QByteArray& rtf, const QString& html);
};

#pragma once

#include "check/BookCheckReport.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// Writes a book check's report while the check runs: the heading once the
// book is opened, each problem as it is found (under its article's caption),
// and the counts at the end; what it holds does not grow with the number of
// problems. Text is for people, every character from the book that a terminal
// would act on (control characters, ESC sequences, direction marks) written
// as an escape; JSON is one document for tools, with stable kind names.
//   CheckReportWriter w(&out, CheckReportWriter::Text);
//   options.started = [&](const BookCheckReport& r) { w.start(r); };
//   options.found = [&](const BookCheckReport& r, const BookProblem& p) { w.problem(r, p); };
//   w.finish(BookCheck::run(folder, media, options));
class CheckReportWriter {
public:
    enum Format { Text, Json };

    CheckReportWriter(QIODevice* out, Format format) : m_out(out), m_format(format) {}
    ~CheckReportWriter();
    CheckReportWriter(const CheckReportWriter&) = delete;
    CheckReportWriter& operator=(const CheckReportWriter&) = delete;

    void start(const BookCheckReport& report);
    void problem(const BookCheckReport& report, const BookProblem& problem);
    void finish(const BookCheckReport& report);

    // The text with every character that a terminal acts on written as an
    // escape: "\x1B[31m" for ESC [31m, "\u202E" for a direction override.
    static QString printable(const QString& text);

private:
    void write(const QString& text);
    void writeLine(const QString& line) { write(printable(line) + '\n'); }
    void writeBytes(const QByteArray& bytes);
    void flush();

    QIODevice* m_out;
    Format m_format;
    QByteArray m_buffer;
    int m_group = -1;
    bool m_firstProblem = true;
};

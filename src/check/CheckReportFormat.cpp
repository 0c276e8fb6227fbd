/*
 * Formats a finished report. text() and json() replay the report's kept problems through a
 * CheckReportWriter into memory, so their output matches the report the command line streams. The
 * small helpers build the verdict, problem and omitted-kind lines that the writer and the window
 * share.
 */
#include "check/CheckReportFormat.h"

#include "check/CheckReportWriter.h"

#include <QBuffer>

namespace CheckReportFormat {

namespace {

QByteArray written(const BookCheckReport& r, CheckReportWriter::Format format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        CheckReportWriter w(&buffer, format);
        w.start(r);
        for (const BookProblem& p : r.problems)
            w.problem(r, p);
        w.finish(r);
    }
    return bytes;
}

} // namespace

QString verdict(const BookCheckReport& r)
{
    if (!r.readable)
        return QStringLiteral("Книгу нельзя прочитать: %1.").arg(r.failure);
    // total() counts warnings too, so a book with only warnings gets the "Проблем" line, not
    // "Ошибок не найдено.".
    if (r.total() == 0)
        return QStringLiteral("Ошибок не найдено.");
    return QStringLiteral("Проблем: %1 (ошибок %2, предупреждений %3).")
        .arg(r.total())
        .arg(r.count(BookProblem::Error))
        .arg(r.count(BookProblem::Warning));
}

QString problemLine(const BookProblem& p)
{
    const QString where = BookCheckReport::location(p);
    const QString warning =
        p.severity() == BookProblem::Warning ? QStringLiteral("предупреждение: ") : QString();
    // When location() gives nothing, the line is only the optional warning prefix and the message.
    return (where.isEmpty() ? QString() : where + QStringLiteral(": ")) + warning + p.message;
}

QString omittedLine(const BookCheckReport& r, BookProblem::Kind kind)
{
    return QStringLiteral("ещё %1 проблем вида «%2» не показаны").arg(r.omitted(kind)).arg(
        BookProblem::name(kind));
}

QString text(const BookCheckReport& r)
{
    return QString::fromUtf8(written(r, CheckReportWriter::Text));
}

QByteArray json(const BookCheckReport& r)
{
    return written(r, CheckReportWriter::Json);
}

} // namespace CheckReportFormat

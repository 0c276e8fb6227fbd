/*
 * Streams a check report as text or as one JSON document. start, then problem for each problem,
 * then finish must come in that order. In JSON, start leaves the problems array open and finish
 * closes it and the object. In text, m_group makes a caption appear only when the article changes.
 * Output collects in m_buffer and reaches the device once it holds 64 KiB, at the end of start and
 * finish, and on destruction. Memory stays bounded while the reader still sees the report grow.
 */
#include "check/CheckReportWriter.h"

#include "check/CheckReportFormat.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace {

// Written out in pieces of this size, so a long report reaches its reader as it grows.
constexpr qsizetype kPiece = 64 * 1024;

// Covers C0 controls (ESC, tab and newline among them), DEL and the C1 controls, the Arabic letter
// mark, the left-to-right and right-to-left marks, and the bidi embedding, override and isolate
// characters.
bool actsOnTerminal(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QByteArray jsonString(const QString& s)
{
    // A one-element array, written compactly, holds the string escaped as JSON wants it.
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    // Drops the surrounding brackets: ["a\"b"] becomes "a\"b", quotes kept.
    return a.mid(1, a.size() - 2);
}

QJsonObject kindCounts(const BookCheckReport& r, bool omittedOnly)
{
    QJsonObject o;
    for (int k = 0; k < BookProblem::KindCount; ++k) {
        const auto kind = BookProblem::Kind(k);
        // Kinds with a zero count are left out, so a clean book gives {}.
        if (const int n = omittedOnly ? r.omitted(kind) : r.count(kind))
            o[BookProblem::id(kind)] = n;
    }
    return o;
}

} // namespace

CheckReportWriter::~CheckReportWriter()
{
    flush();
}

QString CheckReportWriter::printable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!actsOnTerminal(u))
            out += c;
        else
            out += (u <= 0xFF ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
                   QString::number(u, 16).toUpper().rightJustified(u <= 0xFF ? 2 : 4, '0');
    }
    return out;
}

void CheckReportWriter::writeBytes(const QByteArray& bytes)
{
    m_buffer += bytes;
    // Only a full piece is written here; a smaller remainder waits for flush().
    if (m_buffer.size() >= kPiece)
        flush();
}

void CheckReportWriter::write(const QString& text)
{
    writeBytes(text.toUtf8());
}

void CheckReportWriter::flush()
{
    if (m_buffer.isEmpty())
        return;
    m_out->write(m_buffer);
    m_buffer.clear();
}

void CheckReportWriter::start(const BookCheckReport& r)
{
    if (m_format == Text) {
        writeLine(QStringLiteral("Проверка книги %1").arg(r.folder));
        if (r.readable)
            writeLine(QStringLiteral("Папка мультимедиа: %1")
                          .arg(BookCheckReport::shownFolder(r.mediaFolder)));
    } else {
        // Both folders go through jsonString, so quotes and control characters in them are
        // escaped. The problems array is left open for problem() and finish().
        writeBytes("{\n    \"book\": " + jsonString(r.folder) + ",\n    \"mediaFolder\": " +
                   jsonString(BookCheckReport::shownFolder(r.mediaFolder)) +
                   ",\n    \"readable\": " + (r.readable ? "true" : "false") +
                   ",\n    \"problems\": [");
    }
    // Flushed at once, so the heading shows before the slow check finds anything.
    flush();
}

void CheckReportWriter::problem(const BookCheckReport& r, const BookProblem& p)
{
    if (m_format == Text) {
        // Problems arrive grouped by article, so the caption is printed on each change. m_group
        // starts at -1, so article 0 also gets its caption, capitalised to "Книга в целом".
        if (p.article != m_group) {
            m_group = p.article;
            const QString caption = r.articleCaption(m_group);
            write(QStringLiteral("\n"));
            writeLine(caption.left(1).toUpper() + caption.mid(1));
        }
        writeLine(QStringLiteral("  ") + CheckReportFormat::problemLine(p));
        return;
    }
    QJsonObject j{{"kind", BookProblem::id(p.kind)},
                  {"severity", p.severity() == BookProblem::Error ? "error" : "warning"},
                  {"article", p.article},
                  {"file", p.file},
                  {"line", p.line},
                  {"message", p.message}};
    // Only articles 1 through articles.size() have a number and title; article 0 or a number past
    // the list gets neither.
    if (p.article >= 1 && p.article <= r.articles.size()) {
        j["number"] = r.articles[p.article - 1].number;
        j["title"] = r.articles[p.article - 1].title;
    }
    if (!p.key.isEmpty())
        j["key"] = p.key;
    if (p.link > 0)
        j["link"] = p.link;
    // Each problem is one compact line. The comma goes before every element but the first, because
    // the writer cannot know whether another one will follow.
    writeBytes((m_firstProblem ? "\n        " : ",\n        ") +
               QJsonDocument(j).toJson(QJsonDocument::Compact));
    m_firstProblem = false;
}

void CheckReportWriter::finish(const BookCheckReport& r)
{
    if (m_format == Text) {
        if (r.readable) {
            bool first = true;
            for (int k = 0; k < BookProblem::KindCount; ++k) {
                const auto kind = BookProblem::Kind(k);
                if (r.omitted(kind) == 0)
                    continue;
                // exchange returns the old value, so the blank line is written once, before the
                // first omitted-kind line.
                if (std::exchange(first, false))
                    write(QStringLiteral("\n"));
                writeLine(QStringLiteral("  %1 (показаны первые %2, все покажет --all)")
                              .arg(CheckReportFormat::omittedLine(r, kind))
                              .arg(r.shown(kind)));
            }
            write(QStringLiteral("\n"));
            writeLine(QStringLiteral("Проверено: %1.").arg(r.countsText()));
        }
        // For an unreadable book this, naming the failure, is the only line after the heading.
        writeLine(CheckReportFormat::verdict(r));
        if (r.readable) {
            for (int k = 0; k < BookProblem::KindCount; ++k) {
                const auto kind = BookProblem::Kind(k);
                if (const int n = r.count(kind))
                    writeLine(QStringLiteral("  %1: %2").arg(BookProblem::name(kind)).arg(n));
            }
        }
        flush();
        return;
    }
    QJsonObject rest;
    if (!r.readable)
        rest["failure"] = r.failure;
    rest["status"] = r.exitStatus();
    rest["counts"] =
        QJsonObject{{"articles", int(r.articles.size())}, {"links", r.linkCount},
                    {"articleLinks", r.articleLinkCount}, {"mediaLinks", r.mediaLinkCount},
                    {"mediaFiles", r.mediaFileCount},     {"indexRows", r.indexRowCount}};
    rest["byKind"] = kindCounts(r, false);
    rest["omitted"] = kindCounts(r, true);
    rest["errors"] = r.count(BookProblem::Error);
    rest["warnings"] = r.count(BookProblem::Warning);
    // The object's members without its braces, after the problems.
    QByteArray members = QJsonDocument(rest).toJson(QJsonDocument::Indented);
    // Drops the first line, which holds only "{".
    members = members.mid(members.indexOf('\n') + 1);
    // Cuts from the last '}' to the end, leaving the member lines with their trailing newline.
    members.chop(members.size() - members.lastIndexOf('}'));
    // With no problems, the array closes right after "[" as "[],". The members then follow, and a
    // hand-written brace closes the object.
    writeBytes(QByteArray(m_firstProblem ? "" : "\n    ") + "],\n" + members + "}\n");
    flush();
}

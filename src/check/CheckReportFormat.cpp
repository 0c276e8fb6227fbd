#include "check/CheckReportFormat.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The media folder as the reader keeps it ("…/media\") shown as a folder of
// this system: "/books/fish/media".
QString shownFolder(const QString& folder)
{
    return QDir::cleanPath(QString(folder).replace('\\', '/'));
}

} // namespace

namespace CheckReportFormat {

QString verdict(const BookCheckReport& r)
{
    if (!r.readable)
        return QStringLiteral("Книгу нельзя прочитать: %1.").arg(r.failure);
    if (r.problems.isEmpty())
        return QStringLiteral("Ошибок не найдено.");
    return QStringLiteral("Проблем: %1 (ошибок %2, предупреждений %3).")
        .arg(r.problems.size())
        .arg(r.count(BookProblem::Error))
        .arg(r.count(BookProblem::Warning));
}

QString problemLine(const BookProblem& p)
{
    const QString where = BookCheckReport::location(p);
    const QString warning =
        p.severity() == BookProblem::Warning ? QStringLiteral("предупреждение: ") : QString();
    return (where.isEmpty() ? QString() : where + QStringLiteral(": ")) + warning + p.message;
}

QString text(const BookCheckReport& r)
{
    QString out = QStringLiteral("Проверка книги %1\n").arg(r.folder);
    if (!r.readable)
        return out + verdict(r) + '\n';
    out += QStringLiteral("Папка мультимедиа: %1\n").arg(shownFolder(r.mediaFolder));
    int group = -1;
    for (const BookProblem& p : r.problems) {
        if (p.article != group) {
            group = p.article;
            const QString caption = r.articleCaption(group);
            out += '\n' + caption.left(1).toUpper() + caption.mid(1) + '\n';
        }
        out += QStringLiteral("  ") + problemLine(p) + '\n';
    }
    out += QStringLiteral("\nПроверено: %1.\n").arg(r.countsText());
    out += verdict(r) + '\n';
    for (int k = 0; k < BookProblem::KindCount; ++k) {
        const auto kind = BookProblem::Kind(k);
        if (const int n = r.count(kind))
            out += QStringLiteral("  %1: %2\n").arg(BookProblem::name(kind)).arg(n);
    }
    return out;
}

QByteArray json(const BookCheckReport& r)
{
    QJsonObject o;
    o["book"] = r.folder;
    o["mediaFolder"] = shownFolder(r.mediaFolder);
    o["readable"] = r.readable;
    o["status"] = r.exitStatus();
    if (!r.readable)
        o["failure"] = r.failure;
    o["counts"] =
        QJsonObject{{"articles", int(r.articles.size())}, {"links", r.linkCount},
                    {"articleLinks", r.articleLinkCount}, {"mediaLinks", r.mediaLinkCount},
                    {"mediaFiles", r.mediaFileCount},     {"indexRows", r.indexRowCount}};
    QJsonArray problems;
    for (const BookProblem& p : r.problems) {
        QJsonObject j{{"kind", BookProblem::id(p.kind)},
                      {"severity", p.severity() == BookProblem::Error ? "error" : "warning"},
                      {"article", p.article},
                      {"file", p.file},
                      {"line", p.line},
                      {"message", p.message}};
        if (p.article >= 1 && p.article <= r.articles.size()) {
            j["number"] = r.articles[p.article - 1].number;
            j["title"] = r.articles[p.article - 1].title;
        }
        if (!p.key.isEmpty())
            j["key"] = p.key;
        if (p.link > 0)
            j["link"] = p.link;
        problems.append(j);
    }
    o["problems"] = problems;
    QJsonObject byKind;
    for (int k = 0; k < BookProblem::KindCount; ++k) {
        const auto kind = BookProblem::Kind(k);
        if (const int n = r.count(kind))
            byKind[BookProblem::id(kind)] = n;
    }
    o["byKind"] = byKind;
    o["errors"] = r.count(BookProblem::Error);
    o["warnings"] = r.count(BookProblem::Warning);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

} // namespace CheckReportFormat

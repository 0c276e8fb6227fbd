#pragma once

#include "check/BookCheckReport.h"

#include <QByteArray>
#include <QString>

// The report of a finished book check as text for people (one line per
// problem under its article, then the counts and the problems by kind) and as
// one JSON document for tools (the same problems, with stable kind names),
// as CheckReportWriter writes them while a check runs.
//   out << CheckReportFormat::text(report);
//   QJsonDocument::fromJson(CheckReportFormat::json(report))["problems"]
namespace CheckReportFormat {
QString text(const BookCheckReport& report);
QByteArray json(const BookCheckReport& report);
// "Ошибок не найдено." or "Проблем: 4 (ошибок 4, предупреждений 0)."
QString verdict(const BookCheckReport& report);
// The problem's line under its article: "RES\Resource04.Dat, строка 17: ссылка 3 ...".
QString problemLine(const BookProblem& problem);
// "ещё 1999900 проблем вида «ссылка на несуществующий раздел» не показаны"
QString omittedLine(const BookCheckReport& report, BookProblem::Kind kind);
} // namespace CheckReportFormat

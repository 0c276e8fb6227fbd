#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Parameters of a generated large book.
struct LargeBookOptions {
    int articles = 1000;  // at most 32000
    qint64 textBytes = 0; // total article text; 0 gives about 3 KB an article
    quint64 seed = 1;
    // Sizes in KB of long articles that take the places 2, 3, ... (article 1
    // stays short); each holds the markers and up to 500 links.
    QList<int> longArticlesKB = {};
};

// Large books for benchmarks and stress tests: articles of Russian-looking
// text with headers, bullets and article and media links, in a contents tree
// of three levels, the same bytes for the same options. Link offsets stay
// below 32768, as the link file's fields are 16-bit. Every seventh article has
// no links, so links to it open as notes.
//   LargeBook::write("/tmp/big", {32000, 100 << 20, 1});
namespace LargeBook {
bool write(const QString& folder, const LargeBookOptions& options, QString* error = nullptr);

// The outline numbers of a tree of three levels in contents order:
// outlineNumbers(5) with a fan-out of 2 -> "1.", "1.1.", "1.1.1.", "1.1.2.", "1.2.".
QStringList outlineNumbers(int count);
} // namespace LargeBook

#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

// Exports a book, from one rendering of its pages (BookPages), as an EPUB 3
// file, as a ZIM archive (indexed for search in Russian) or as a web site
// (a folder with index.html, relative links, no script). The output appears whole under its name at
// the end, or not at all: a failure or a cancel leaves the old one as it was. What the pages leave
// out (missing targets, unreadable files) is reported, not fatal.
//   ExportSummary s = BookExport::run(BookExport::Epub, folder, media, "/u/fish.epub");
//   s.exitStatus(); // 0 done, 1 done with problems, 2 nothing written
struct ExportSummary {
    bool written = false;
    QString failure; // why nothing was written
    int articles = 0;
    int links = 0;
    int pictures = 0;
    int media = 0;     // sound and video shown in pages
    int converted = 0; // sound and video files converted to MP3 and WebM
    QStringList problems;

    int exitStatus() const { return !written ? 2 : problems.isEmpty() ? 0 : 1; }
    // "статей 42, ссылок 310, рисунков 12, звука и видео 3, проблем 2, файлов
    // переведено в MP3 и WebM 2"
    QString countsText() const;
    // For a message box: "Записано «/u/fish.epub»: статей 42, …" and the
    // first ten problems, or "Ничего не записано: " and the failure.
    QString reportText(const QString& target) const;
};

namespace BookExport {
enum Format { Epub, Html, Zim };
// "epub", "html", "zim"; nothing for another word.
std::optional<Format> formatNamed(const QString& word);

// Called after each article: done of total.
using Progress = std::function<void(int done, int total)>;

// Called once every file is given, before the last step, which cannot be
// stopped (a ZIM archive's indexes and directory take a while).
using Finishing = std::function<void()>;

// mediaFolder ends in "\" as the reader's does; cancel, set from another
// thread, ends the export with nothing written: during the last step, once
// that step returns, with what it made removed.
ExportSummary run(Format format, const QString& folder, const QString& mediaFolder,
                  const QString& target, const Progress& progress = {},
                  const std::atomic_bool* cancel = nullptr, const Finishing& finishing = {});
} // namespace BookExport

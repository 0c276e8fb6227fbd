#pragma once

#include <QtGlobal>

// The largest files and lines that the book's formats and the reader's own
// files use. A file beyond its bound is damaged: it is reported, never read
// into memory whole.
namespace BookLimits {

// The contents file: a number line and a title line per article.
inline constexpr qint64 kContentsBytes = 32 * 1024 * 1024;
// The range file: one "start,end" line per article.
inline constexpr qint64 kRangesBytes = 4 * 1024 * 1024;
// The link rows of the whole book.
inline constexpr qint64 kLinksBytes = 64 * 1024 * 1024;
// One article's text; a range beyond it is cut here.
inline constexpr qint64 kArticleBytes = 16 * 1024 * 1024;
// A title as the contents tree, the find window and the captions show it;
// a longer contents line is cut here.
inline constexpr int kTitleChars = 1024;

// The description files (article and media descriptions, a key per article
// or media file) and the subject index's lists.
inline constexpr qint64 kDescriptionBytes = 16 * 1024 * 1024;
// Settings files: the book's configuration and index, bookmarks, the
// user's own configuration.
inline constexpr qint64 kIniBytes = 4 * 1024 * 1024;

} // namespace BookLimits

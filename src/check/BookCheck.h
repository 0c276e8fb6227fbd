#pragma once

#include "check/BookCheckReport.h"

#include <atomic>
#include <functional>

// Checks a compiled book for every fault that the reader forgives silently,
// with the reader's own book store and rules, so that each problem says what
// the reader will really do: the files (missing, unreadable, not in
// Windows-1251), the contents (pairs, numbers, titles), the ranges of the
// texts, the bytes and markers of the texts, the link rows and their targets
// (pictures decoded as the reader decodes them), the format's limits, the two
// description files and the subject index. Problems are found in report order
// (the book as a whole, then article by article) and handed on at once, so
// that memory does not grow with their number. Only reads; runs on any
// thread, as it shares nothing with the reader.
//   BookCheckReport r = BookCheck::run(programFolder, mediaFolder); // mediaFolder ends in "\"
//   for (const BookProblem& p : r.problems) ...
namespace BookCheck {

struct Options {
    // Problems of one kind kept and handed on whole; the rest only counted.
    // Below 0: every problem.
    int shownPerKind = BookCheckReport::kShownPerKind;
    // False: problems go only to `found`, the report keeps none of them.
    bool keepProblems = true;
    // Once the book is opened (or found unreadable): folder, readability and
    // the articles are known.
    std::function<void(const BookCheckReport&)> started;
    // Each problem shown, as it is found, in report order.
    std::function<void(const BookCheckReport&, const BookProblem&)> found;
    // Set from another thread, ends the check early.
    const std::atomic_bool* cancel = nullptr;
};

BookCheckReport run(const QString& programFolder, const QString& mediaFolder,
                    const Options& options);
inline BookCheckReport run(const QString& programFolder, const QString& mediaFolder,
                           const std::atomic_bool* cancel = nullptr)
{
    Options o;
    o.cancel = cancel;
    return run(programFolder, mediaFolder, o);
}

} // namespace BookCheck

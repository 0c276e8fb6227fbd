#pragma once

#include "check/BookCheckReport.h"

#include <atomic>

// Checks a compiled book for every fault that the reader forgives silently,
// with the reader's own book store and rules, so that each problem says what
// the reader will really do: the contents (pairs, numbers, titles), the
// ranges of the texts, the bytes of the texts, the link rows and their
// targets, the design's limits, the two description files and the subject
// index. Only reads; runs on any thread, as it shares nothing with the reader.
//   BookCheckReport r = BookCheck::run(programFolder, mediaFolder); // mediaFolder ends in "\"
//   for (const BookProblem& p : r.problems) ...
namespace BookCheck {
// cancel, set from another thread, ends the check early.
BookCheckReport run(const QString& programFolder, const QString& mediaFolder,
                    const std::atomic_bool* cancel = nullptr);
} // namespace BookCheck

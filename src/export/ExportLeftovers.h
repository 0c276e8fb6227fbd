#pragma once

#include <QString>

// An export is built under temporary names beside its target, anywhere the
// user chose ("fish.zim.orvanta-412-Xk3pQ9.tmp.tmp", the archive's index
// folders "…tmp_fulltext.idx.tmp", a web site's folder "…tmp"). Each export
// notes its folder in a list in the user's settings folder; the next start
// removes from every noted folder what exports of processes that are gone
// left there, and nothing else: only names of that form, of a dead process.
//   ExportLeftovers::note("/u/books/fish.zim");   // before the export writes
//   ExportLeftovers::removeCutOff();              // at the next start
namespace ExportLeftovers {
// The list of folders: "exports.lst" in the user's settings folder.
QString listPath();
// Adds the target's folder to the list (once).
void note(const QString& target);
// Removes the leftovers of every noted folder, and forgets the folders
// where no export is running any more. Returns how many were removed.
int removeCutOff();
// The leftovers of one folder; how many were removed.
int removeIn(const QString& folder);
} // namespace ExportLeftovers

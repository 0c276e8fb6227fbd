#pragma once

#include <QString>

// The sample book bundled with the reader: a guide to the fishes of a lowland
// river, with illustrations, a sound, a short video, a document and a
// subject index. Media go to <folder>/media; "Quillet.cfg" is written only
// when the folder has none.
//   SampleBook::write("/opt/orvanta/sample-book", &error);
namespace SampleBook {
bool write(const QString& folder, QString* error = nullptr);
}

#pragma once

#include <QFont>

// The one font of the reader's lists and small texts: the contents tree,
// the index lists, the bookmarks, the notepad and the link descriptions.
//   tree->setFont(ControlFont::font());
namespace ControlFont {

inline constexpr double pointSize = 9.75;

QFont font();

} // namespace ControlFont

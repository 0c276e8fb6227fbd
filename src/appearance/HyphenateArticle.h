#pragma once

class RichTextView;
struct ColorScheme;
struct LinkTables;

// Re-breaks the article on screen for the view's width (less 600 twips),
// measured in the face and size of the view's base font, with hyphens at
// syllable boundaries. The view gets the broken text in the text colour, a
// right margin of its width less 400 twips so that it does not wrap before
// the inserted breaks, and its links coloured again by kind. The link tables
// move with the inserted characters and stay valid for the new text.
// Header colours, bold and bullets are not kept.
//   HyphenateArticle(*txt, display.links(), settings.colors);
void HyphenateArticle(RichTextView& view, LinkTables& links, const ColorScheme& colors);

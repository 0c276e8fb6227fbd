#pragma once

class RichTextView;
struct ReaderContext;

// What the font commands need from the main window: the article view, the
// shared settings (TextFontName, TextFontSize), the node-click display and
// the two menu items `Increase` and `Decrease`.
class FontCommandsHost {
public:
    virtual ~FontCommandsHost() = default;

    virtual ReaderContext& context() = 0;
    virtual RichTextView* view() const = 0; // the article view `txt`
    // Shows the selected contents node's article again (nothing when no node
    // is selected).
    virtual void tv_NodeClick() = 0;
    virtual void setIncreaseEnabled(bool enabled) = 0;
    virtual void setDecreaseEnabled(bool enabled) = 0;
};

/*
 * Runs the font commands on the host's view and settings. Each one hides the view, selects the
 * whole text and sets a size (and, for a favourite, a face). It stores the result in the shared
 * settings, lets FontSizeSteps decide the two menu items, places the caret and shows the view as
 * it was. Only the favourite command shows the selected node's article again.
 */
#include "appearance/FontCommands.h"

#include "appearance/FontCommandsHost.h"
#include "book/ReaderContext.h"
#include "viewer/RichTextView.h"

namespace {
constexpr int kCyrillic = 204;
} // namespace

void FontCommands::apply(FontCommandsHost& host, const FontSizeSteps::Enabling& e)
{
    if (e.increase)
        host.setIncreaseEnabled(*e.increase);
    if (e.decrease)
        host.setDecreaseEnabled(*e.decrease);
}

int FontCommands::currentSize() const
{
    // A stored size of 0 means the view's own size is in use.
    const int stored = m_host.context().settings.textFontSize;
    return stored > 0 ? stored : qRound(m_host.view()->baseFontSize());
}

int FontCommands::resizeWholeText(int size)
{
    RichTextView* v = m_host.view();
    v->select(0, v->textLength());
    v->setSelFontSize(size);
    const int reported = qRound(v->selFontSize());
    // The view's reported size is kept only within 1..255; otherwise the requested size is
    // returned, so the byte written to TextFontSize stays in range.
    return reported > 0 && reported <= 255 ? reported : size;
}

void FontCommands::Increase_Click()
{
    RichTextView* v = m_host.view();
    const int caret = v->selStart();
    const bool shown = v->isVisible();
    v->setVisible(false);
    const int size = resizeWholeText(FontSizeSteps::enlarged(currentSize()));
    m_host.context().settings.textFontSize = quint8(size);
    apply(m_host, FontSizeSteps::afterEnlarge(size));
    v->setSelStart(caret);
    v->setVisible(shown);
}

void FontCommands::Decrease_Click()
{
    RichTextView* v = m_host.view();
    const bool shown = v->isVisible();
    v->setVisible(false);
    const int size = resizeWholeText(FontSizeSteps::reduced(currentSize()));
    m_host.context().settings.textFontSize = quint8(size);
    apply(m_host, FontSizeSteps::afterReduce(size));
    v->setSelStart(0);
    v->setVisible(shown);
}

void FontCommands::FavorFont_Click(const QString& entry)
{
    RichTextView* v = m_host.view();
    ReaderSettings& s = m_host.context().settings;
    v->setCharset(kCyrillic);
    const bool shown = v->isVisible();
    v->setVisible(false);
    const int caret = v->selStart();

    const FavouriteFont f = FavouriteFont::parse(entry);
    // A size outside 1..255 is replaced by the current size, so the whole text is still set, to
    // the size it already had.
    const int size = f.size >= 1 && f.size <= 255 ? f.size : currentSize();
    v->select(0, v->textLength());
    v->setBaseFontName(f.face);
    s.textFontName = f.face;
    v->setSelFontSize(size);
    s.textFontSize = quint8(size);

    v->setSelStart(caret);
    v->setVisible(shown);
    apply(m_host, FontSizeSteps::afterFavourite(size));
    m_host.tv_NodeClick();
}

#include "appearance/FontCommands.h"

#include "appearance/FontCommandsHost.h"
#include "book/ReaderContext.h"
#include "viewer/ArticleDisplay.h"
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

void FontCommands::Increase_Click()
{
    const int size = ArticleDisplay::reshow(m_host.view(), FontSizeSteps::enlarged(currentSize()));
    m_host.context().settings.textFontSize = quint8(size);
    apply(m_host, FontSizeSteps::afterEnlarge(size));
}

void FontCommands::Decrease_Click()
{
    const int size = ArticleDisplay::reshow(m_host.view(), FontSizeSteps::reduced(currentSize()),
                                            QString(), ArticleDisplay::Caret::Top);
    m_host.context().settings.textFontSize = quint8(size);
    apply(m_host, FontSizeSteps::afterReduce(size));
}

void FontCommands::FavorFont_Click(const QString& entry)
{
    RichTextView* v = m_host.view();
    ReaderSettings& s = m_host.context().settings;
    v->setCharset(kCyrillic);
    const FavouriteFont f = FavouriteFont::parse(entry);
    const int size = f.size >= 1 && f.size <= 255 ? f.size : currentSize();
    v->setBaseFontName(f.face);
    s.textFontName = f.face;
    ArticleDisplay::reshow(v, size);
    s.textFontSize = quint8(size);
    apply(m_host, FontSizeSteps::afterFavourite(size));
    m_host.tv_NodeClick();
}

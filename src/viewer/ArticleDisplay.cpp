/*
 * Drives each showing of an article in the view. begin() reloads a changed book, reports read
 * problems, updates the previous and next state and opens a bulk edit. Then the text, the markup
 * and usually the links go in, and end() closes the edit and gives the window back. showSelected
 * also signals history, pictures, relayout and thumbnails and runs hyphenation; reload keeps the
 * current pictures; showLight leaves links out. m_markup, m_links and m_shown describe the article
 * on screen for other code to read.
 */
#include "viewer/ArticleDisplay.h"

#include "book/ReaderContext.h"
#include "media/ThumbnailLayout.h"
#include "viewer/ArticleHost.h"
#include "viewer/RichTextView.h"

int ArticleDisplay::reshow(RichTextView* view, int size, const QString& face, Caret caret)
{
    // The caret position is taken before the whole text is selected, which would move it.
    const int at = caret == Caret::Top ? 0 : view->selStart();
    // Laid out once, when the edit ends.
    view->beginBulkEdit();
    view->select(0, view->textLength());
    view->setSelFont(face, size);
    // The size is read back while the whole text is still selected.
    const int reported = qRound(view->selFontSize());
    view->setSelStart(at);
    view->endBulkEdit();
    // For 14 asked: a view that reports 13.6 gives 14, and one that reports 0 or 300 also gives
    // 14, the size asked for.
    return reported > 0 && reported <= 255 ? reported : size;
}

QString ArticleDisplay::readyMessage()
{
    return QStringLiteral("Система готова к работе. F1 - Справка.");
}

ArticleDisplay::ArticleDisplay(ReaderContext& context, RichTextView* view, ArticleHost* host,
                               QObject* parent)
    : QObject(parent), m_ctx(context), m_view(view), m_host(host)
{
}

void ArticleDisplay::applyBaseFont()
{
    m_view->setBaseFont(m_ctx.settings.textFont(m_view->baseFont()));
}

void ArticleDisplay::showSelected()
{
    // The busy caption and help line are set before begin() so they show while the book may
    // reload.
    m_host->setCaption(m_ctx.bookTitle + QStringLiteral(" - Загрузка..."));
    m_host->setHelpLine(QStringLiteral("Идет загрузка статьи..."));
    m_host->setBusy(true);
    const int k = begin();
    emit articleShown(k);
    putText(k);
    applyMarkup();
    applyLinks(k);

    emit picturesChanged();
    const bool hyphenated = m_host->hyphenationOn();
    // skipRelayout is public and may already be true on entry. Hyphenation sets it because it
    // places the panes itself. Either way relayoutDue is skipped once, and the flag is cleared so
    // the skip covers one display only.
    if (hyphenated) {
        m_host->hyphenate();
        skipRelayout = true;
    }
    if (!skipRelayout)
        emit relayoutDue();
    skipRelayout = false;
    if (hyphenated)
        sizeText(); // hyphenation put the text in again, in the base size
    finish();
    emit thumbnailsDue();
    end();
}

void ArticleDisplay::reload()
{
    const int k = begin();
    putText(k);
    applyMarkup();
    applyLinks(k);
    // The thumbnails stay as they are, so the list keeps their order too:
    // thumbnail i is picture i, as after a full display.
    m_links.pictureList = ThumbnailLayout::keepPictures(m_links.pictureList);
    emit picturesKept();
    finish();
    end();
}

void ArticleDisplay::showLight()
{
    const int k = begin();
    putText(k);
    applyMarkup();
    // No links are applied, and the tables are emptied so none of the previous article's links
    // remain.
    m_links = LinkTables();
    emit picturesKept();
    finish();
    end();
}

int ArticleDisplay::begin()
{
    // The book is checked for changes before the selected node is read and its text fetched.
    if (m_ctx.book.reloadIfChanged())
        m_host->bookReloaded();
    if (const QStringList problems = m_ctx.book.takeProblems(); !problems.isEmpty())
        m_host->reportBookProblems(problems);
    const int k = m_host->selectedNode();
    applyBaseFont();
    if (m_onBegin)
        m_onBegin();
    // With 40 nodes, article 1 gives (false, true), article 20 gives (true, true) and article 40
    // gives (true, false).
    emit articleStepsChanged(k > 1, k < m_host->nodeCount());
    // Every format goes in before the view lays the text out, once, from
    // the top: a long article costs what its first screen costs.
    m_view->beginBulkEdit();
    return k;
}

void ArticleDisplay::end()
{
    // Closing the bulk edit lays the text out once. Only then is the view shown and the window
    // enabled again.
    m_view->endBulkEdit();
    m_host->setBusy(false);
    showCaption();
    m_host->setHelpLine(readyMessage());
    m_view->setVisible(true);
    m_host->enableWindow();
}

void ArticleDisplay::showCaption()
{
    // After clear() m_shown is 0, so the caption is left as it was.
    if (m_shown <= 0)
        return;
    m_host->setCaption(m_ctx.bookTitle + " - " + m_host->nodeText(m_shown));
    m_view->setAccessibleName(QStringLiteral("Статья: ") + m_host->nodeText(m_shown).trimmed());
}

void ArticleDisplay::putText(int article)
{
    m_view->setBackColor(m_ctx.settings.colors.backgroundColor);
    // The markers are stripped here and only the stripped text reaches the view, so the run
    // positions in m_markup match the view's offsets.
    m_markup = ArticleMarkup::apply(m_ctx.book.articleText(article));
    m_view->setText(m_markup.text, m_ctx.settings.colors.textColor, false, textSize());
    m_shown = article;
}

void ArticleDisplay::applyMarkup()
{
    formatMarkup(m_view, m_markup, false);
    m_view->setSelLength(0);
}

void ArticleDisplay::formatMarkup(RichTextView* view, const ArticleMarkup& markup, bool boldHeaders)
{
    // Headers are coloured and made bold only when asked, which the note pop-up does; the article
    // view passes false.
    for (const ArticleMarkup::Run& r : markup.headerRuns) {
        view->select(int(r.start), int(r.length));
        if (boldHeaders)
            view->setSelBold(true);
        view->setSelColor(headerColor);
    }
    // The indent is set before any bullet, so every bulleted run gets it.
    view->setBulletIndent(bulletIndentTwips);
    for (const ArticleMarkup::Run& r : markup.bulletRuns) {
        view->select(int(r.start), int(r.length));
        view->setSelBullet(true);
    }
}

void ArticleDisplay::applyLinks(int article)
{
    m_links = LinkTables::build(m_ctx.book.linkRows(article), m_markup, m_ctx.mediaFolder,
                                m_ctx.programFolder);
    // std::as_const stops the implicitly shared list from detaching just to be iterated.
    for (const LinkTables::Span& s : std::as_const(m_links.spans)) {
        m_view->select(s.start, s.length);
        // colorOf turns the link's kind into the reader's own colour for it.
        m_view->setSelStyle(colorOf(s.color), false, false);
    }
    m_view->setSelLength(0);
}

double ArticleDisplay::textSize() const
{
    // A zero or negative setting both give 0, which means the base font's size.
    return m_ctx.settings.textFontSize > 0 ? m_ctx.settings.textFontSize : 0;
}

void ArticleDisplay::sizeText()
{
    // At 0 the text keeps the size putText gave it.
    if (textSize() <= 0)
        return;
    m_view->select(0, m_view->textLength());
    m_view->setSelFontSize(textSize());
}

void ArticleDisplay::finish()
{
    // An empty selection at the start, then a repaint.
    m_view->select(0, 0);
    m_view->update();
}

qint32 ArticleDisplay::colorOf(LinkTables::Color c) const
{
    return LinkTables::rgbOf(c, m_ctx.settings.colors);
}

void ArticleDisplay::clear()
{
    // Emptying the view, tables and markup and setting m_shown to 0 makes showCaption do nothing
    // until the next display.
    m_view->setText(QString());
    m_links = LinkTables();
    m_markup = ArticleMarkup();
    m_shown = 0;
    if (m_onBegin)
        m_onBegin(); // no article, no link selected
    skipRelayout = false;
}

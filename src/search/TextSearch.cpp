/*
 * Carries out the find window's searches on the host window. findTitle walks the node titles, and
 * findPrevious repeats view searches up to the old selection start. findNext searches the shown
 * article and then, in book scope, scans the later articles in memory through BookSearch in timed
 * slices. The BookSearch is built on first use and given a new pattern whenever the box text or
 * options change. Between slices the letEventsRun hook runs pending events, which is how
 * requestStop() reaches a running findNext.
 */
#include "search/TextSearch.h"

#include "book/BookStore.h"
#include "dialogs/Dialogs.h"
#include "search/FindHost.h"

namespace {

const QString kTitle = QStringLiteral("Поиск");

} // namespace

TextSearch::TextSearch(FindHost& host, QWidget* dialogParent, Hooks hooks)
    : m_host(host), m_dialogParent(dialogParent), m_hooks(std::move(hooks))
{
}

TextSearch::~TextSearch() = default;

const QString& TextSearch::notFoundText()
{
    static const QString s = QStringLiteral("Текст не найден.");
    return s;
}

const QString& TextSearch::continueText()
{
    static const QString s = QStringLiteral("Текст не найден. Продолжить поиск с начала ?");
    return s;
}

void TextSearch::findTitle(const QString& what)
{
    if (what.isEmpty())
        return;
    const QString wanted = what.toUpper();
    const QList<ContentsPair>& pairs = m_host.book().contents();
    // Nodes are 1-based while the contents list is 0-based; the bound keeps k valid for both the
    // list and the tree.
    const int last = std::min(int(pairs.size()), m_host.nodeCount());
    // The search begins after the selected node, so repeating it moves on to the next matching
    // title.
    for (int k = m_host.selectedNode() + 1; k <= last; ++k) {
        if (pairs[k - 1].title.toUpper().contains(wanted)) {
            m_host.selectNode(k);
            m_host.makeNodeVisible(k);
            m_host.showArticleFull();
            return;
        }
    }
}

void TextSearch::findPrevious(const QString& what, int options)
{
    const int before = m_host.selectionStart();
    // Searching starts from the top. Each view search runs up to the old selection start, and the
    // end of the selection it leaves is where the next one begins. When none is left, the last
    // match found stays selected, which is the nearest one before the caret.
    m_host.setSelection(0, 0);
    for (;;) {
        const int from = m_host.selectionStart() + m_host.selectionLength();
        if (m_host.findInView(what, from, before, options) < 0)
            break;
        if (m_host.selectionStart() + m_host.selectionLength() <= from)
            break; // a view that does not move on would loop for ever
    }
}

QString TextSearch::currentText()
{
    const QString text = m_hooks.searchText();
    if (!m_book)
        m_book = std::make_unique<BookSearch>(m_host.book());
    if (text != m_book->text() || m_options != m_book->options())
        m_book->setPattern(text, m_options);
    return text;
}

void TextSearch::tellNotFound()
{
    Dialogs::current().message(m_dialogParent, QMessageBox::Information, kTitle, notFoundText());
}

bool TextSearch::askContinue()
{
    return Dialogs::current().message(m_dialogParent, QMessageBox::Information, kTitle,
                                      continueText(),
                                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The articles from `first` on that the search would only show, find
// nothing in and leave are searched in memory. It halts at the first one
// with a match, at the last article and, once past it, at the start article
// (where the search asks or reports), or where a stop press is noticed.
TextSearch::Advance TextSearch::advance(int first, int startArticle)
{
    const int count = m_host.nodeCount();
    // After a wrap the scan stops at the start article; otherwise it runs to the last node.
    // Example: with start 7, first 1 scans 1..7, while first 8 scans 8..count.
    const int last = startArticle >= first ? std::min(startArticle, count) : count;
    int next = first;
    for (;;) {
        const BookSearch::Step step = m_book->scan(next, last, QDeadlineTimer(m_sliceMs));
        if (step.found)
            return {Reached::Match, step.found};
        // A step beyond last means every article up to last was read without a match.
        if (step.next > last)
            return {Reached::StopPoint, last};
        next = step.next;
        m_host.setStatusText(QStringLiteral("Поиск: статья %1 из %2").arg(next).arg(count));
        m_hooks.letEventsRun();
        if (m_stopRequested)
            return {Reached::Stopped, next};
        currentText(); // the search box stays editable
    }
}

void TextSearch::findNext(Scope scope, int options)
{
    m_running = true;
    m_stopRequested = false;
    m_options = options;
    if (scope == Scope::Book && !m_treeExpanded) {
        m_host.expandAllLevels();
        m_treeExpanded = true;
    }
    const int start = m_host.selectedNode();
    int current = start;
    bool moved = false;
    int from = m_host.selectionStart() + m_host.selectionLength();

    // Each pass first tries the shown view from `from`. On failure, Article scope reports at once,
    // and a search begun at article 1 reports on reaching the end. Otherwise the end asks whether
    // to wrap, and coming back to the start after moving reports. In every other case advance()
    // picks the next article, and its view is searched from 0.
    while (!m_stopRequested) {
        if (m_host.findInView(currentText(), from, -1, m_options) >= 0) {
            m_hooks.restoreControls();
            break;
        }
        if (scope == Scope::Article) {
            m_host.selectNode(start);
            tellNotFound();
            m_host.showArticleLight();
            m_hooks.restoreControls();
            break;
        }
        const int count = m_host.nodeCount();
        if (count < 1) {
            tellNotFound();
            m_hooks.restoreControls();
            break;
        }
        int first = current + 1;
        bool wrapped = false;
        // Starting from article 1, every article has been searched once the last one fails, so
        // there is nothing to wrap to.
        if (start == 1 && current == count) {
            tellNotFound();
            m_host.selectNode(1);
            m_hooks.restoreControls();
            m_host.showArticleLight();
            break;
        }
        if (current == count) {
            if (!askContinue()) {
                m_host.selectNode(start);
                m_host.showArticleFull();
                m_host.setSelection(0, 0);
                m_hooks.restoreControls();
                break;
            }
            first = 1;
            wrapped = true;
        } else if (moved && current == start) {
            tellNotFound();
            m_hooks.restoreControls();
            m_host.selectNode(start);
            m_host.showArticleFull();
            break;
        }

        const Advance reached = advance(first, start);
        // Going on to the next article is what counts as moving; the jump
        // back to article 1 is not.
        if (!wrapped || reached.article > first)
            moved = true;
        current = reached.article;
        m_host.selectNode(current);
        m_host.showArticleLight();
        if (reached.how == Reached::Stopped)
            break;
        from = 0;
    }
    m_running = false;
}

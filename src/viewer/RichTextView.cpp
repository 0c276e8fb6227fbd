#include "viewer/RichTextView.h"

#include "book/BookOffsetMap.h"
#include "book/TextFinder.h"
#include "formats/ReaderSettings.h"
#include "formats/Twips.h"
#include "viewer/RtfWriter.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The interval given to the document layout's step timer: a day, so that it
// does not fire while the reader is open, yet stays the layout's to stop.
constexpr qint64 kParkedMs = 24LL * 3600 * 1000;

int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int buttonsMask(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

int charCodeOf(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    default:
        return e->text().isEmpty() ? 0 : e->text().at(0).unicode();
    }
}

QTextCharFormat charStyle(qint32 bgr, bool bold)
{
    QTextCharFormat f;
    f.setForeground(colorFromBgr(bgr));
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

} // namespace

RichTextView::RichTextView(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    // The caret still moves with the keys: Enter acts on it.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
    setFocusPolicy(Qt::StrongFocus);
    m_map = new BookOffsetMap(document(), this);
    document()->documentLayout()->installEventFilter(this);
    applyPointer();
    holdLayout();
}

RichTextView::~RichTextView() = default;

QString RichTextView::text() const
{
    return m_map->text();
}

void RichTextView::setText(const QString& text)
{
    putText(text, QTextCharFormat());
}

void RichTextView::setText(const QString& text, qint32 bgr, bool bold, double points)
{
    QTextCharFormat f = charStyle(bgr, bold);
    if (points > 0)
        f.setFontPointSize(points);
    putText(text, f);
}

void RichTextView::putText(const QString& text, const QTextCharFormat& format)
{
    m_map->setText(text, format);
    m_kept = TopLine();
    setSelection(QTextCursor(document()));
}

int RichTextView::textLength() const
{
    return m_map->length();
}

int RichTextView::selStart() const
{
    return m_map->toBook(selection().selectionStart());
}

void RichTextView::setSelStart(int start)
{
    select(start, 0);
}

int RichTextView::selLength() const
{
    const QTextCursor c = selection();
    return m_map->toBook(c.selectionEnd()) - m_map->toBook(c.selectionStart());
}

void RichTextView::setSelLength(int length)
{
    select(selStart(), length);
}

void RichTextView::select(int start, int length)
{
    using Round = BookOffsetMap::Round;
    QTextCursor c(document());
    const int from = m_map->toDocument(start, Round::Down);
    c.setPosition(from);
    if (length > 0)
        c.setPosition(m_map->toDocument(qint64(start) + length, Round::Up),
                      QTextCursor::KeepAnchor);
    setSelection(c);
}

QString RichTextView::selText() const
{
    return m_map->text().mid(selStart(), selLength());
}

void RichTextView::setSelText(const QString& text)
{
    QTextCursor c = selection();
    m_map->replace(&c, text);
    setSelection(c);
}

int RichTextView::find(const QString& what, int start, int end, int options)
{
    const qsizetype p = TextFinder::find(m_map->text(), what, start, end, options);
    if (p >= 0 && !(options & KeepSelection))
        select(int(p), int(what.size()));
    return int(p);
}

QTextCharFormat RichTextView::selectionFormat() const
{
    const QTextCursor c = selection();
    if (!c.hasSelection())
        return c.charFormat();
    // A cursor's format is the one of the character before it.
    QTextCursor first(document());
    first.setPosition(c.selectionStart() + 1);
    return first.charFormat();
}

void RichTextView::mergeSelectionFormat(const QTextCharFormat& f)
{
    BookOffsetMap::FormatScope scope(*m_map);
    QTextCursor c = selection();
    c.mergeCharFormat(f);
    // Without a selection the format is for what is typed or inserted next.
    if (!c.hasSelection())
        setSelection(c);
}

void RichTextView::setSelColor(qint32 bgr)
{
    QTextCharFormat f;
    f.setForeground(colorFromBgr(bgr));
    mergeSelectionFormat(f);
}

void RichTextView::setSelStyle(qint32 bgr, bool bold, bool underline)
{
    QTextCharFormat f = charStyle(bgr, bold);
    f.setFontUnderline(underline);
    mergeSelectionFormat(f);
}

qint32 RichTextView::selColor() const
{
    const QTextCharFormat f = selectionFormat();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        return bgrFromColor(f.foreground().color());
    return bgrFromColor(palette().color(QPalette::Text));
}

void RichTextView::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(f);
}

bool RichTextView::selBold() const
{
    const QTextCharFormat f = selectionFormat();
    return f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold
                                                  : font().bold();
}

void RichTextView::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelectionFormat(f);
}

bool RichTextView::selItalic() const
{
    const QTextCharFormat f = selectionFormat();
    return f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : font().italic();
}

void RichTextView::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelectionFormat(f);
}

bool RichTextView::selUnderline() const
{
    const QTextCharFormat f = selectionFormat();
    return f.hasProperty(QTextFormat::TextUnderlineStyle) ? f.fontUnderline() : font().underline();
}

void RichTextView::setSelFontName(const QString& name)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name});
    mergeSelectionFormat(f);
}

QString RichTextView::selFontName() const
{
    const QTextCharFormat f = selectionFormat();
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? font().family() : families.first();
}

void RichTextView::setSelFontSize(double points)
{
    setSelFont(QString(), points);
}

void RichTextView::setSelFont(const QString& name, double points)
{
    QTextCharFormat f;
    if (!name.isEmpty())
        f.setFontFamilies(QStringList{name});
    if (points > 0)
        f.setFontPointSize(points);
    if (!f.properties().isEmpty())
        mergeSelectionFormat(f);
}

double RichTextView::selFontSize() const
{
    const QTextCharFormat f = selectionFormat();
    return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : font().pointSizeF();
}

void RichTextView::setSelBullet(bool on)
{
    BookOffsetMap::FormatScope scope(*m_map);
    QTextCursor c = selection();
    if (on) {
        applyBulletIndent();
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        list.setIndent(1);
        c.createList(list);
        return;
    }
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        if (QTextList* l = b.textList()) {
            l->remove(b);
            QTextCursor bc(b);
            QTextBlockFormat bf = bc.blockFormat();
            bf.setIndent(0);
            bc.setBlockFormat(bf);
        }
        if (b == last)
            break;
    }
}

bool RichTextView::selBullet() const
{
    return document()->findBlock(selection().selectionStart()).textList() != nullptr;
}

void RichTextView::setBulletIndent(int twips)
{
    m_bulletIndent = std::max(twips, 0);
    applyBulletIndent();
}

void RichTextView::applyBulletIndent()
{
    // The disc and a blank stand left of the indent; the text starts the
    // bullet indent after them.
    const QFontMetrics fm(font());
    document()->setIndentWidth(pixelsFromTwips(m_bulletIndent) + fm.lineSpacing() / 3 +
                               fm.horizontalAdvance(u' '));
}

QString RichTextView::baseFontName() const
{
    return font().family();
}

void RichTextView::setBaseFontName(const QString& name)
{
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

double RichTextView::baseFontSize() const
{
    return font().pointSizeF();
}

void RichTextView::setBaseFontSize(double points)
{
    if (points <= 0)
        return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

bool RichTextView::baseFontBold() const
{
    return font().bold();
}

void RichTextView::setBaseFontBold(bool on)
{
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

bool RichTextView::baseFontItalic() const
{
    return font().italic();
}

void RichTextView::setBaseFontItalic(bool on)
{
    QFont f = font();
    f.setItalic(on);
    setFont(f);
}

int RichTextView::baseFontWeight() const
{
    return font().weight();
}

void RichTextView::setBaseFontWeight(int weight)
{
    QFont f = font();
    f.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    setFont(f);
}

void RichTextView::setBackColor(qint32 bgr)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colorFromBgr(bgr));
    setPalette(p);
}

qint32 RichTextView::backColor() const
{
    return bgrFromColor(palette().color(QPalette::Base));
}

int RichTextView::pixelsFromTwips(double twips) const
{
    return Twips::toPixels(twips, logicalDpiX());
}

void RichTextView::setRightMargin(int twips)
{
    m_rightMargin = std::max(twips, 0);
    const LineWrapMode mode = m_rightMargin == 0 ? WidgetWidth : FixedPixelWidth;
    // Held, the view lays the text out once when the hold ends: the same wrap
    // again would lay it out now as well.
    if (layoutHeld() && mode == lineWrapMode() &&
        (mode == WidgetWidth ||
         lineWrapColumnOrWidth() == std::max(pixelsFromTwips(m_rightMargin), 1)))
        return;
    const TopLine top = topLine();
    if (m_rightMargin == 0) {
        setLineWrapMode(WidgetWidth);
    } else {
        setLineWrapMode(FixedPixelWidth);
        setLineWrapColumnOrWidth(std::max(pixelsFromTwips(m_rightMargin), 1));
    }
    holdLayout();
    restoreTopLine(top);
}

RichTextView::TopText RichTextView::topText() const
{
    const TopLine top = topLine();
    return top.position < 0 ? TopText() : TopText{m_map->toBook(top.position), top.above};
}

void RichTextView::scrollToTop(const TopText& top)
{
    if (top.offset >= 0)
        restoreTopLine({m_map->toDocument(std::clamp(top.offset, 0, textLength())), top.into});
}

RichTextView::TopLine RichTextView::topLine() const
{
    if (layoutHeld() || document()->pageSize().isNull() || document()->isEmpty())
        return {};
    const int value = verticalScrollBar()->value();
    if (value <= 0)
        return {}; // the top stays the top
    // Not scrolled since the last re-layout: the line kept then, not the
    // start of the line that the re-wrap put there.
    if (m_kept.position >= 0 && value == m_keptValue)
        return m_kept;
    const int position = document()->documentLayout()->hitTest(QPointF(0, value), Qt::FuzzyHit);
    const int above = position < 0 ? -1 : value - lineTop(position);
    if (above < 0)
        return {}; // no laid-out line there
    return {position, above};
}

void RichTextView::restoreTopLine(const TopLine& top)
{
    if (top.position < 0 || layoutHeld() || document()->pageSize().isNull())
        return;
    int height = 0;
    const int y = lineTop(std::min(top.position, document()->characterCount() - 1), &height);
    QScrollBar* bar = verticalScrollBar();
    const int wanted = y + std::clamp(top.above, 0, std::max(height - 1, 0));
    // Near the end the range must be the whole text's, laid out to its end:
    // a range still growing with the layout would hold the view short of it.
    if (wanted + 2 * viewport()->height() >= bar->maximum()) {
        const QSizeF size = document()->documentLayout()->documentSize();
        bar->setRange(0, std::max(int(std::ceil(size.height())) - viewport()->height(), 0));
    }
    bar->setValue(wanted);
    m_kept = top;
    m_keptValue = bar->value();
}

// The y of the wrapped line holding the position, in document pixels.
int RichTextView::lineTop(int position, int* height) const
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return 0;
    const QRectF box = document()->documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    if (!line.isValid()) {
        if (height)
            *height = int(box.height());
        return int(box.top());
    }
    if (height)
        *height = int(line.height());
    return int(box.top() + line.y());
}

int RichTextView::lineCount() const
{
    auto* self = const_cast<RichTextView*>(this);
    const bool held = document()->pageSize().isNull();
    if (held)
        self->resumeLayout();
    const QTextDocument* doc = document();
    // Laying out the last block lays out all before it.
    doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    int n = 0;
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next())
        n += b.isVisible() ? std::max(b.layout()->lineCount(), 1) : 0;
    if (held)
        self->holdLayout();
    return n;
}

void RichTextView::beginBulkEdit()
{
    // One edit block: the document tells its change once, at the end, so
    // an assistive tool hears one text change for a whole article.
    if (m_bulkDepth++ == 0) {
        m_bulkBlock = QTextCursor(document());
        m_bulkBlock.beginEditBlock();
    }
    holdLayout();
}

void RichTextView::endBulkEdit()
{
    if (m_bulkDepth > 0 && --m_bulkDepth == 0) {
        m_bulkBlock.endEditBlock();
        if (!m_bulkSelection.isNull())
            setTextCursor(std::exchange(m_bulkSelection, QTextCursor()));
    }
    if (!layoutHeld())
        resumeLayout();
}

QTextCursor RichTextView::selection() const
{
    return m_bulkSelection.isNull() ? textCursor() : m_bulkSelection;
}

void RichTextView::setSelection(const QTextCursor& c)
{
    // Each new selection of the view makes it find and repaint its caret:
    // inside a bulk edit only the last one is given to it.
    if (m_bulkDepth > 0)
        m_bulkSelection = c;
    else
        setTextCursor(c);
}

void RichTextView::holdLayout()
{
    // A null page size makes the document layout ignore every change.
    if (layoutHeld() && !document()->pageSize().isNull())
        document()->setPageSize(QSizeF(0, 0));
}

void RichTextView::resumeLayout()
{
    // Gives the document its wrap width back and lays it out anew.
    setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
    parkLayoutSteps();
}

// The document layout lays out the first screen at once and the rest in
// steps of a 10 ms timer: for a long article that is most of the processor
// time of a display, spent on lines nobody may read. The layout still lays
// out on demand whatever a paint, a hit test or a block rectangle needs, so
// its step timer is moved far into the future (not stopped: it stays the
// layout's own to stop when the text is laid out to its end).
bool RichTextView::parkLayoutSteps()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QObject* layout = document()->documentLayout();
    if (!dispatcher)
        return false;
    bool parked = false;
    for (const QAbstractEventDispatcher::TimerInfo& t : dispatcher->registeredTimers(layout)) {
        // An interval of 0 is the layout's notice of a new size: it stays.
        if (t.interval > 0 && t.interval < kParkedMs && dispatcher->unregisterTimer(t.timerId)) {
            dispatcher->registerTimer(t.timerId, kParkedMs, Qt::VeryCoarseTimer, layout);
            parked = true;
        }
    }
    if (!document()->pageSize().isNull()) {
        // The scroll range is the laid-out height extrapolated by the share
        // of the text laid out, counted in whole hundredths: under one
        // hundredth there is no extrapolation and the range ends short.
        const QTextBlock b = document()->findBlock(document()->characterCount() / 100 + 1);
        if (b.isValid())
            document()->documentLayout()->blockBoundingRect(b);
    }
    return parked;
}

bool RichTextView::eventFilter(QObject* watched, QEvent* e)
{
    // A step timer started by a change this view did not see coming.
    if (e->type() == QEvent::Timer && watched == document()->documentLayout() && parkLayoutSteps())
        return true;
    return QTextEdit::eventFilter(watched, e);
}

QByteArray RichTextView::textRtf() const
{
    RtfWriter w(*document());
    w.setDefaultColor(palette().color(QPalette::Text));
    w.setBulletIndent(m_bulletIndent);
    return w.write();
}

QByteArray RichTextView::selRtf() const
{
    RtfWriter w(*document());
    w.setDefaultColor(palette().color(QPalette::Text));
    w.setBulletIndent(m_bulletIndent);
    const QTextCursor c = selection();
    return w.write(c.selectionStart(), c.selectionEnd());
}

void RichTextView::setMousePointer(MousePointer pointer)
{
    m_pointer = pointer;
    applyPointer();
}

void RichTextView::setMouseIcon(const QCursor& cursor)
{
    m_mouseIcon = cursor;
    m_hasMouseIcon = true;
    applyPointer();
}

void RichTextView::applyPointer()
{
    if (m_pointer == CustomPointer && m_hasMouseIcon)
        viewport()->setCursor(m_mouseIcon);
    else if (m_pointer == ArrowPointer)
        viewport()->setCursor(Qt::ArrowCursor);
    else
        viewport()->setCursor(Qt::IBeamCursor);
}

void RichTextView::refresh()
{
    viewport()->repaint();
}

int RichTextView::offsetAt(QPoint viewportPos) const
{
    return m_map->toBook(cursorForPosition(viewportPos).position());
}

QRect RichTextView::offsetRect(int offset) const
{
    QTextCursor c(document());
    c.setPosition(m_map->toDocument(offset));
    return cursorRect(c);
}

QRect RichTextView::selectionOnScreen() const
{
    const QRect first = offsetRect(selStart());
    const QRect last = offsetRect(selStart() + selLength());
    // A selection over several lines takes their whole width.
    QRect r = first.top() == last.top()
                  ? first.united(last)
                  : QRect(0, first.top(), viewport()->width(), last.bottom() - first.top() + 1);
    r &= viewport()->rect();
    return r.isEmpty() ? QRect() : QRect(viewport()->mapToGlobal(r.topLeft()), r.size());
}

void RichTextView::keyPressEvent(QKeyEvent* e)
{
    m_keyConsumed = false;
    emit keyDown(e->key(), e->modifiers());
    if (m_keyConsumed) {
        m_keyConsumed = false;
        e->accept();
        return;
    }
    QTextEdit::keyPressEvent(e);
    if (const int code = charCodeOf(e)) {
        // The owner acts on the character; a dialog around the view must not
        // take Enter or Esc as well.
        e->accept();
        emit keyPress(code);
    }
}

void RichTextView::emitMouse(void (RichTextView::*signal)(int, Qt::KeyboardModifiers, double,
                                                          double),
                             int button, QMouseEvent* e)
{
    const QPoint p = viewport()->mapTo(this, e->position().toPoint());
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    emit(this->*signal)(button, e->modifiers(), Twips::fromPixels(p.x(), dpiX),
                        Twips::fromPixels(p.y(), dpiY));
}

void RichTextView::mousePressEvent(QMouseEvent* e)
{
    QTextEdit::mousePressEvent(e);
    e->accept(); // the owner handles every button through mouseDown and mouseUp
    emitMouse(&RichTextView::mouseDown, buttonCode(e->button()), e);
}

void RichTextView::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTextEdit::mouseDoubleClickEvent(e);
    emitMouse(&RichTextView::mouseDown, buttonCode(e->button()), e);
}

void RichTextView::mouseMoveEvent(QMouseEvent* e)
{
    QTextEdit::mouseMoveEvent(e);
    const Qt::CursorShape wanted = m_pointer == CustomPointer && m_hasMouseIcon
                                       ? m_mouseIcon.shape()
                                   : m_pointer == ArrowPointer ? Qt::ArrowCursor
                                                               : Qt::IBeamCursor;
    if (viewport()->cursor().shape() != wanted)
        applyPointer();
    emitMouse(&RichTextView::mouseMove, buttonsMask(e->buttons()), e);
}

void RichTextView::mouseReleaseEvent(QMouseEvent* e)
{
    QTextEdit::mouseReleaseEvent(e);
    emitMouse(&RichTextView::mouseUp, buttonCode(e->button()), e);
    if (e->button() == Qt::LeftButton)
        emit clicked();
}

void RichTextView::showEvent(QShowEvent* e)
{
    if (!layoutHeld() && document()->pageSize().isNull())
        resumeLayout();
    QTextEdit::showEvent(e);
}

void RichTextView::hideEvent(QHideEvent* e)
{
    QTextEdit::hideEvent(e);
    holdLayout();
}

void RichTextView::resizeEvent(QResizeEvent* e)
{
    const bool rewraps = lineWrapMode() == WidgetWidth && e->oldSize().width() != e->size().width();
    const TopLine top = rewraps ? topLine() : TopLine();
    QTextEdit::resizeEvent(e);
    holdLayout();
    parkLayoutSteps();
    restoreTopLine(top);
}

void RichTextView::changeEvent(QEvent* e)
{
    if (e->type() != QEvent::FontChange) {
        QTextEdit::changeEvent(e);
        return;
    }
    // The widget's font is the document's default font: the text re-wraps.
    const TopLine top = topLine();
    QTextEdit::changeEvent(e);
    parkLayoutSteps();
    restoreTopLine(top);
}

void RichTextView::contextMenuEvent(QContextMenuEvent* e)
{
    // The owners pop up their own menu on the right button's release.
    e->accept();
}

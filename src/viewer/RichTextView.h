#pragma once

#include <QByteArray>
#include <QCursor>
#include <QFont>
#include <QTextCursor>
#include <QTextEdit>

class BookOffsetMap;
class QTextCharFormat;

// The rich text view (article view `txt`, the pop-up's `InfoText`, the
// settings preview `RTF`): a QTextEdit the user only reads and selects in,
// while the program edits and formats it. Every position is a book offset:
// 0-based, CR LF counts as two, a lone CR or LF as one, so an offset equals
// the offset in the text that was put in.
//   view.setText("<HEADER>Title\r\nText");
//   view.find("<HEADER>", 0);  view.setSelText("");  // text() == "Title\r\nText"
//   view.select(0, 5);  view.setSelColor(128);
// Use the adapter's operations, not QTextEdit's own editing calls: only they
// keep the line breaks as given.
//
// Events come as signals with positions in twips relative to the view's top
// left. QTextEdit handles a mouse press or release first (so the caret has
// moved) and the signal follows. A slot of keyDown() that calls
// setKeyConsumed(true) keeps the key from the view: no caret move, no
// keyPress().
//
// A re-layout of the text on screen (another base font or weight, another
// wrap width) keeps the line at the top of the view where it was: the
// scroll value follows the text, not the pixels.
//
// The text is laid out as far as it is shown or asked about (a paint, a
// hit test, a block's rectangle), not to its end in the background: a long
// article costs what its first screen costs, and the scroll bar's range is
// the laid-out height extrapolated to the whole text until the rest is
// reached.
class RichTextView : public QTextEdit {
    Q_OBJECT
public:
    enum FindOption { WholeWord = 2, MatchCase = 4, KeepSelection = 8 };
    enum MousePointer { DefaultPointer = 0, ArrowPointer = 1, CustomPointer = 99 };

    explicit RichTextView(QWidget* parent = nullptr);
    ~RichTextView() override;

    // Plain text, line breaks as put in. Setting it replaces content and
    // formatting: a fresh default format in the base font and colour.
    QString text() const;
    void setText(const QString& text);
    // The text in one colour and weight (and size, when points > 0), as
    // setText() and setSel...() over all of it would leave it, at a fraction
    // of the cost.
    void setText(const QString& text, qint32 bgr, bool bold, double points = 0);
    int textLength() const;

    int selStart() const;
    void setSelStart(int start); // caret at start, length 0
    int selLength() const;
    void setSelLength(int length);
    void select(int start, int length);
    QString selText() const;
    void setSelText(const QString& text); // "" deletes; caret after the new text

    // The first match lying wholly in [start, end) (end < 0: to the end of the
    // text), or -1. Without KeepSelection a match becomes the selection; -1
    // leaves the selection as it was.
    int find(const QString& what, int start, int end = -1, int options = 0);

    // Formatting of the selection; the getters read its first character
    // (the caret's format when nothing is selected).
    void setSelColor(qint32 bgr); // 0x00BBGGRR
    // Colour, weight and underline in one pass over the selection.
    void setSelStyle(qint32 bgr, bool bold, bool underline);
    qint32 selColor() const;
    void setSelBold(bool on);
    bool selBold() const;
    void setSelItalic(bool on);
    bool selItalic() const;
    void setSelUnderline(bool on);
    bool selUnderline() const;
    void setSelFontName(const QString& name);
    QString selFontName() const;
    void setSelFontSize(double points);
    // Face (unless empty) and size (when above 0) in one pass.
    void setSelFont(const QString& name, double points);
    double selFontSize() const;
    // Bulleted paragraphs for every paragraph the selection touches.
    void setSelBullet(bool on);
    bool selBullet() const;
    void setBulletIndent(int twips);
    int bulletIndent() const { return m_bulletIndent; }

    // The base font: what text without a font of its own is shown in.
    QFont baseFont() const { return font(); }
    void setBaseFont(const QFont& f) { setFont(f); }
    QString baseFontName() const;
    void setBaseFontName(const QString& name);
    double baseFontSize() const;
    void setBaseFontSize(double points);
    bool baseFontBold() const;
    void setBaseFontBold(bool on);
    bool baseFontItalic() const;
    void setBaseFontItalic(bool on);
    int baseFontWeight() const; // 100..900, 400 normal, 700 bold
    void setBaseFontWeight(int weight);
    // Fonts always carry Cyrillic here; kept so callers can say 204.
    int charset() const { return 204; }
    void setCharset(int) {}

    void setBackColor(qint32 bgr);
    qint32 backColor() const;
    // Lines wrap at this width; 0 wraps at the view's width.
    void setRightMargin(int twips);
    int rightMargin() const { return m_rightMargin; }
    // Lines as wrapped on screen.
    int lineCount() const;

    QByteArray textRtf() const;
    QByteArray selRtf() const;

    void setMousePointer(MousePointer pointer);
    MousePointer mousePointer() const { return m_pointer; }
    void setMouseIcon(const QCursor& cursor);

    void refresh();

    // A laid-out document pays a pass over all its blocks for every change.
    // A hidden view does no layout at all; a shown one skips it between
    // these calls (nestable) and lays out once at the end.
    void beginBulkEdit();
    void endBulkEdit();

    // The book offset under a point of the viewport, and the caret rectangle
    // (viewport coordinates) at an offset.
    int offsetAt(QPoint viewportPos) const;
    QRect offsetRect(int offset) const;
    // The part of the selection (or the caret) inside the viewport, in
    // screen pixels; empty when it is out of sight.
    QRect selectionOnScreen() const;

    void setKeyConsumed(bool consumed) { m_keyConsumed = consumed; }

    // The text at the top of the view: the book offset there and how many
    // pixels of its line lie above the edge; offset -1 when the view shows
    // nothing laid out or stands at the very top. scrollToTop() puts that
    // text at the top again, whatever the wrap is now.
    struct TopText {
        int offset = -1;
        int into = 0;
    };
    TopText topText() const;
    void scrollToTop(const TopText& top);

signals:
    void clicked();
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyPress(int charCode); // 13 Enter, 27 Esc
    // button: 1 left, 2 right, 4 middle (for moves, the buttons held).
    void mouseDown(int button, Qt::KeyboardModifiers modifiers, double xTw, double yTw);
    void mouseMove(int button, Qt::KeyboardModifiers modifiers, double xTw, double yTw);
    void mouseUp(int button, Qt::KeyboardModifiers modifiers, double xTw, double yTw);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The document position at the top left of the viewport and how many
    // pixels of its line lie above the top edge; position -1 when the view
    // shows nothing laid out.
    struct TopLine {
        int position = -1;
        int above = 0;
    };
    TopLine topLine() const;
    // Scrolls so that the line of top.position is at the top again, as far
    // past the edge as it was (at most its own height).
    void restoreTopLine(const TopLine& top);
    int lineTop(int position, int* height = nullptr) const;
    // The selection the adapter works on: the view's own, or during a bulk
    // edit the one it will get at the end.
    QTextCursor selection() const;
    void setSelection(const QTextCursor& c);
    QTextCharFormat selectionFormat() const;
    void mergeSelectionFormat(const QTextCharFormat& f);
    void putText(const QString& text, const QTextCharFormat& format);
    void emitMouse(void (RichTextView::*signal)(int, Qt::KeyboardModifiers, double, double),
                   int button, QMouseEvent* e);
    int pixelsFromTwips(double twips) const;
    void applyPointer();
    void applyBulletIndent();
    bool layoutHeld() const { return m_bulkDepth > 0 || !isVisible(); }
    void holdLayout();
    void resumeLayout();
    bool parkLayoutSteps();

    BookOffsetMap* m_map;
    int m_bulletIndent = 120;
    int m_rightMargin = 0;
    MousePointer m_pointer = DefaultPointer;
    QCursor m_mouseIcon;
    bool m_hasMouseIcon = false;
    bool m_keyConsumed = false;
    int m_bulkDepth = 0;
    QTextCursor m_bulkSelection;
    // Holds the edit block of a bulk edit.
    QTextCursor m_bulkBlock;
    TopLine m_kept;      // the top line the last re-layout kept
    int m_keptValue = 0; // and the scroll value it gave
};

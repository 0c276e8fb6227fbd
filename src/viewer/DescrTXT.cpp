/*
 * Shows an article's description in a frameless modal box in the tooltip colour. The text goes
 * into a RichTextView and its header and bullet markers become formatting. The dialog is then
 * sized to two thirds of the screen's width and to the text's lines, capped by the available
 * height, and kept on screen around the centre. Escape hides it. A right click calls
 * m_contextMenu, when one is set, with the point and whether any text is selected.
 */
#include "viewer/DescrTXT.h"

#include "book/ArticleMarkup.h"
#include "dialogs/ControlFont.h"
#include "formats/ReaderSettings.h"
#include "formats/Twips.h"
#include "viewer/ArticleDisplay.h"
#include "viewer/RichTextView.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

DescrTXT::DescrTXT(const ColorScheme& colors, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_colors(colors)
{
    setObjectName("DescrTXT");
    setModal(true);
    QPalette pal = palette();
    // The window background takes the tooltip colour, and auto-fill is needed for that colour to
    // be painted.
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    setPalette(pal);
    setAutoFillBackground(true);
    // A frameless window has no border of its own, so the style sheet draws a one-pixel line.
    setStyleSheet("QDialog#DescrTXT { border: 1px solid black; }");
    setFont(ControlFont::font());

    m_info = new RichTextView(this);
    m_info->setObjectName("InfoText");
    m_info->setFrameShape(QFrame::NoFrame);
    m_info->installEventFilter(this);
    // Key presses reach the view itself and mouse presses reach its viewport, so both are
    // filtered.
    m_info->viewport()->installEventFilter(this);
}

void DescrTXT::ShowDescriptionPopup(const QString& articleText)
{
    // The markers go before the lines are counted: the box is sized to the
    // text as it is shown.
    m_info->setText(articleText);
    applyMarkup();
    layoutFor();
    // exec() blocks until Escape hides the box.
    exec();
}

void DescrTXT::layoutFor()
{
    const QScreen* s = screen();
    // Without a screen, 96 dpi and a 1280 x 800 area are assumed.
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
    const int screenWidthTw = int(Twips::fromPixels(s ? s->geometry().width() : 1280, dpi));
    // A 1920-pixel screen at 96 dpi is 1920 * 15 = 28800 twips. The dialog gets 19200 twips and
    // the text box 240 less, 18960.
    const int widthTw = int(screenWidthTw / 1.5);
    const int infoWidthTw = widthTw - 240;
    const int margin = Twips::toPixels(90, dpi);
    const int windowChrome = Twips::toPixels(240, dpi); // the window around the box
    m_info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_info->setGeometry(margin, margin, Twips::toPixels(infoWidthTw, dpi), m_info->height());
    m_info->setRightMargin(infoWidthTw - 120);

    QFont f = font();
    f.setFamily(m_info->baseFont().family());
    f.setPointSizeF(m_info->baseFont().pointSizeF());
    setFont(f);
    const QFontMetrics metrics(f);
    // The width is set first, so the count is of the wrapped lines at the box's final width.
    int boxHeight = infoHeightFor(m_info->lineCount(), metrics, dpi);
    const int maxBox = avail.height() - windowChrome;
    if (boxHeight > maxBox) {
        // Taller than the screen: the box scrolls, and its lines wrap beside
        // the scroll bar.
        boxHeight = maxBox;
        const int bar = m_info->verticalScrollBar()->sizeHint().width();
        m_info->setRightMargin(infoWidthTw - 120 - int(Twips::fromPixels(bar, dpi)));
    }
    m_info->resize(m_info->width(), boxHeight);
    setFixedSize(Twips::toPixels(widthTw, dpi), boxHeight + windowChrome);
    QRect r(QPoint(), size());
    r.moveCenter(avail.center());
    // The low bound wins when the window is wider or taller than the area, so it sits at the
    // area's left or top edge instead of running off it.
    r.moveLeft(
        std::clamp(r.left(), avail.left(), std::max(avail.left(), avail.right() - r.width())));
    r.moveTop(std::clamp(r.top(), avail.top(), std::max(avail.top(), avail.bottom() - r.height())));
    move(r.topLeft());
}

int DescrTXT::infoHeightFor(int lines, const QFontMetrics& metrics, double dpi) const
{
    // 18 x h x n twips, or the lines' own spacing where that is more, and the
    // box's frame and the document's margins around them.
    const int rule = Twips::toPixels(textHeightTwips(metrics.height(), lines), dpi);
    const int text = std::max(rule, lines * metrics.lineSpacing());
    // documentMargin lies on each side, top and bottom, rounded up to whole pixels.
    const int margins = int(std::ceil(2 * m_info->document()->documentMargin()));
    return text + margins + 2 * m_info->frameWidth();
}

void DescrTXT::applyMarkup()
{
    const ArticleMarkup markup = ArticleMarkup::apply(m_info->text());
    m_info->setText(markup.text);
    m_info->select(0, int(markup.text.size()));
    // The whole text is set in the plain text colour and not bold first, and the headers and
    // bullets are formatted over that.
    m_info->setSelColor(m_colors.textColor);
    m_info->setSelBold(false);
    ArticleDisplay::formatMarkup(m_info, markup, true);
    m_info->select(0, 0);
}

bool DescrTXT::eventFilter(QObject* watched, QEvent* e)
{
    // Escape from the view or its viewport hides the dialog, which ends exec().
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    // The right press is consumed only when a handler is set; otherwise it goes on as usual.
    if (e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton && m_contextMenu) {
        m_contextMenu(static_cast<QMouseEvent*>(e)->globalPosition().toPoint(),
                      m_info->selLength() != 0);
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

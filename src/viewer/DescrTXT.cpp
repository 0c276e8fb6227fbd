#include "viewer/DescrTXT.h"

#include "formats/ReaderSettings.h"
#include "formats/Twips.h"
#include "viewer/ArticleDisplay.h"
#include "viewer/ArticleMarkup.h"
#include "viewer/RichTextView.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

DescrTXT::DescrTXT(const ColorScheme& colors, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_colors(colors)
{
    setObjectName("DescrTXT");
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    setPalette(pal);
    setAutoFillBackground(true);
    setStyleSheet("QDialog#DescrTXT { border: 1px solid black; }");
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    setFont(f);

    m_info = new RichTextView(this);
    m_info->setObjectName("InfoText");
    m_info->setFrameShape(QFrame::NoFrame);
    m_info->installEventFilter(this);
    m_info->viewport()->installEventFilter(this);
}

void DescrTXT::ShowDescriptionPopup(const QString& articleText)
{
    layoutFor(articleText);
    applyMarkup();
    exec();
}

void DescrTXT::layoutFor(const QString& text)
{
    const QScreen* s = screen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    const int screenWidthTw = int(Twips::fromPixels(s ? s->geometry().width() : 1280, dpi));
    const int widthTw = int(screenWidthTw / 1.5);
    const int infoWidthTw = widthTw - 240;
    const int margin = Twips::toPixels(90, dpi);
    m_info->setGeometry(margin, margin, Twips::toPixels(infoWidthTw, dpi), m_info->height());
    m_info->setRightMargin(infoWidthTw - 120);
    m_info->setText(text);
    const int lines = m_info->lineCount();
    QFont f = font();
    f.setFamily(m_info->baseFont().family());
    f.setPointSizeF(m_info->baseFont().pointSizeF());
    setFont(f);
    const int letter = QFontMetrics(f).height();
    const int infoHeightTw = textHeightTwips(letter, lines);
    m_info->resize(m_info->width(), Twips::toPixels(infoHeightTw, dpi));
    setFixedSize(Twips::toPixels(widthTw, dpi), Twips::toPixels(infoHeightTw + 240, dpi));
    if (s)
        move(s->geometry().center() - rect().center());
}

void DescrTXT::applyMarkup()
{
    const ArticleMarkup markup = ArticleMarkup::apply(m_info->text());
    m_info->setText(markup.text);
    m_info->select(0, int(markup.text.size()));
    m_info->setSelColor(m_colors.textColor);
    m_info->setSelBold(false);
    ArticleDisplay::formatMarkup(m_info, markup, true);
    m_info->select(0, 0);
}

bool DescrTXT::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton && m_contextMenu) {
        m_contextMenu(static_cast<QMouseEvent*>(e)->globalPosition().toPoint(),
                      m_info->selLength() != 0);
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

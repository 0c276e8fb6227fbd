/*
 * Shows one pixmap in a frameless modal dialog that covers its parent's screen, centred in a
 * framed label and under a magnifying-glass cursor. ShowFullScreenPicture runs the dialog with
 * exec until Escape or a left click rejects it. done restores the screen pointer and calls the
 * unload callback at most once.
 */
#include "media/FS.h"

#include "formats/Twips.h"
#include "media/MediaGeometry.h"
#include "media/ScreenPointer.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

FS::FS(const QPixmap& picture, std::function<void()> onUnload, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_onUnload(std::move(onUnload))
{
    setObjectName("FS");
    setModal(true);
    setCursor(pictureCursor());

    m_p = new QLabel(this);
    m_p->setObjectName("P");
    m_p->setFrameShape(QFrame::Box);
    m_p->setLineWidth(1);
    m_p->setCursor(pictureCursor());
    // The window's own size stays when there is no picture to show.
    m_p->setGeometry(0, 0, Twips::toPixels(4335, logicalDpiX()),
                     Twips::toPixels(3015, logicalDpiY()));

    setPicture(picture);
    fitToScreen();
}

void FS::ShowFullScreenPicture(const QPixmap& picture, std::function<void()> onUnload,
                               QWidget* parent)
{
    // A stack object: exec blocks, and the dialog is destroyed on return.
    FS window(picture, std::move(onUnload), parent);
    restoreDefaultScreenPointer();
    window.exec();
}

void FS::setPicture(const QPixmap& picture)
{
    // A null pixmap leaves the label at its default size.
    if (picture.isNull())
        return;
    m_p->setPixmap(picture);
    // The frame is counted on both sides: a 200×100 picture with a frame width of 1 gets a 202×102
    // label.
    const int border = 2 * m_p->frameWidth();
    m_p->resize(picture.width() + border, picture.height() + border);
}

void FS::fitToScreen()
{
    // Uses the parent's screen if there is a parent, otherwise the dialog's own.
    QScreen* s = parentWidget() ? parentWidget()->screen() : screen();
    if (s)
        setGeometry(s->geometry());
    m_p->move(MediaGeometry::centredTopLeft(size(), m_p->size()));
}

void FS::done(int result)
{
    restoreDefaultScreenPointer();
    if (m_onUnload) {
        // The member is cleared before the call, so a second done never runs the callback again.
        auto onUnload = std::exchange(m_onUnload, nullptr);
        onUnload();
    }
    QDialog::done(result);
}

void FS::keyPressEvent(QKeyEvent* event)
{
    // Other keys are ignored, so they pass on to the parent.
    if (event->key() == Qt::Key_Escape)
        reject();
    else
        event->ignore();
}

void FS::mousePressEvent(QMouseEvent* event)
{
    // A click on `P` reaches here too: the label leaves mouse presses to its window.
    m_pressed = event->button() == Qt::LeftButton;
}

void FS::mouseReleaseEvent(QMouseEvent* event)
{
    // The release closes the dialog only after a left press in this window.
    if (event->button() == Qt::LeftButton && m_pressed)
        reject();
    m_pressed = false;
}

QCursor FS::pictureCursor()
{
    QPixmap glass(32, 32);
    glass.fill(Qt::transparent);
    QPainter p(&glass);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF lens(2.5, 2.5, 18, 18);
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(lens);
    p.drawLine(QPointF(18, 18), QPointF(29, 29));
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(lens);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.end();
    // The hotspot (11, 11) is close to the lens centre, (11.5, 11.5).
    return QCursor(glass, 11, 11);
}

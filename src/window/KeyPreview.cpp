#include "window/KeyPreview.h"

#include "window/ArticleKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QWidget>

KeyPreview::KeyPreview(QWidget* window, QWidget* text, std::function<void(int)> stepArticle,
                       QObject* parent)
    : QObject(parent), m_window(window), m_text(text), m_stepArticle(std::move(stepArticle))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    qApp->removeEventFilter(this);
}

bool KeyPreview::inWindow(QObject* o) const
{
    auto* w = qobject_cast<QWidget*>(o);
    return w && w->window() == m_window && !qobject_cast<QMenuBar*>(w);
}

bool KeyPreview::isChordPart(int key)
{
    if (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay)
        return true;
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Mode_switch:
    case Qt::Key_Multi_key:
        return true;
    default:
        return false;
    }
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* e)
{
    const bool press = e->type() == QEvent::KeyPress;
    if ((!press && e->type() != QEvent::ShortcutOverride) || !inWindow(watched))
        return QObject::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (const int step = ArticleKeys::stepFor(k->key(), k->modifiers()).article; step != 0) {
        if (press) {
            m_stepArticle(step);
            m_text->setFocus();
        }
        e->accept();
        return true;
    }
    // A key the text left unused travels up through its parents: it is not
    // taken back to the text. The window's filter fields keep what is typed,
    // and a modifier pressed on its own leaves the focus where it is: the
    // key it goes with comes next (Shift before a capital, Ctrl before Ctrl+V).
    auto* w = static_cast<QWidget*>(watched);
    if (!press || m_focusFree || m_forwarding || isChordPart(k->key()) || w == m_text ||
        m_text->isAncestorOf(w) || qobject_cast<QLineEdit*>(w) || w->isAncestorOf(m_text) ||
        !m_text->isVisible() || !m_text->isEnabled())
        return QObject::eventFilter(watched, e);
    m_text->setFocus();
    QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                   k->nativeModifiers(), k->text(), k->isAutoRepeat(), k->count());
    m_forwarding = true;
    QApplication::sendEvent(m_text, &copy);
    m_forwarding = false;
    return true;
}

/*
 * Runs a keyboard-only mode. When it is on, Tab and Shift+Tab cycle focus through the filter,
 * tree, article and visible thumbnails, F10 or a lone Alt opens the menu bar, and the article gets
 * a focus ring. setEnabled() pushes the mode into KeyPreview, the tree and the pictures pane
 * together. With no saved setting the mode follows whether assistive technology is active,
 * rechecked on key presses, until the user toggles the menu item, which saves the choice.
 */
#include "window/KeyboardNavigation.h"

#include "book/ContentsTreeView.h"
#include "dialogs/Dialogs.h"
#include "formats/AtomicFile.h"
#include "formats/KeyboardSetting.h"
#include "formats/UserSettingsFile.h"
#include "media/PicturesPane.h"
#include "media/Thumbnail.h"
#include "window/FocusRing.h"
#include "window/KeyPreview.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>

KeyboardNavigation::KeyboardNavigation(const Controls& controls, QAction* item, QObject* parent)
    : QObject(parent), m_c(controls), m_item(item), m_ring(new FocusRing(controls.text))
{
    qApp->installEventFilter(this);
    // No stored value means the user never chose, so the mode tracks QAccessible::isActive() from
    // then on.
    const std::optional<bool> kept = KeyboardSetting::kept();
    m_followAssistive = !kept;
    setEnabled(kept.value_or(QAccessible::isActive()));
    if (m_item) {
        m_item->setCheckable(true);
        m_item->setChecked(m_on);
        connect(m_item, &QAction::triggered, this, &KeyboardNavigation::turned);
    }
}

KeyboardNavigation::~KeyboardNavigation()
{
    qApp->removeEventFilter(this);
}

void KeyboardNavigation::setEnabled(bool on)
{
    m_on = on;
    // A pending lone Alt is dropped so a toggle mid-press cannot open the menu bar.
    m_altAlone = false;
    m_c.keys->setFocusFree(on);
    m_c.tree->setOwnKeys(on);
    m_c.pictures->setThumbnailsFocusable(on);
    if (m_item)
        m_item->setChecked(on);
    markText();
}

void KeyboardNavigation::markText()
{
    m_ring->setVisible(m_on && m_c.text->hasFocus() && m_c.text->isVisible());
}

void KeyboardNavigation::turned(bool on)
{
    // A choice by hand ends following assistive technology, and the mode changes even when saving
    // it fails.
    m_followAssistive = false;
    setEnabled(on);
    QString why;
    if (!KeyboardSetting::setEnabled(on, &why))
        Dialogs::current().message(m_c.window, QMessageBox::Critical, QStringLiteral("Orvanta"),
                                   AtomicFile::failureMessage(UserSettingsFile::placesPath(), why));
}

QList<QWidget*> KeyboardNavigation::cycle() const
{
    QList<QWidget*> all{m_c.filter, m_c.tree, m_c.text};
    for (int i = 1; i <= m_c.pictures->count(); ++i)
        all << m_c.pictures->thumbnail(i);
    QList<QWidget*> shown;
    for (QWidget* w : std::as_const(all)) {
        // A thumbnail scrolled out of the column still counts while the pane is on.
        const bool thumbnail = qobject_cast<Thumbnail*>(w) != nullptr;
        const bool onScreen = thumbnail ? w->parentWidget()->isVisible() : w->isVisible();
        if (onScreen && w->isEnabled())
            shown << w;
    }
    return shown;
}

void KeyboardNavigation::step(bool forward)
{
    const QList<QWidget*> order = cycle();
    if (order.isEmpty())
        return;
    QWidget* focus = QApplication::focusWidget();
    int at = -1;
    // Matches the focused widget itself or anything inside a listed control, such as a view's
    // viewport.
    for (int i = 0; i < order.size(); ++i) {
        if (focus == order[i] || order[i]->isAncestorOf(focus))
            at = i;
    }
    const int n = int(order.size());
    // Wraps both ways: with 4 entries, stepping back from 0 gives (0 + 3) % 4 = 3; with no match,
    // forward starts at 0 and backward at the last.
    const int next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    QWidget* target = order[next];
    // A thumbnail is scrolled into view before it takes focus.
    if (auto* t = qobject_cast<Thumbnail*>(target))
        m_c.pictures->revealThumbnail(t->index());
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void KeyboardNavigation::openMenuBar()
{
    QMenuBar* bar = m_c.window->menuBar();
    // The first visible, enabled top-level item is opened.
    for (QAction* a : bar->actions()) {
        if (a->isVisible() && a->isEnabled()) {
            bar->setActiveAction(a);
            return;
        }
    }
}

bool KeyboardNavigation::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (m_followAssistive && type == QEvent::KeyPress && QAccessible::isActive() != m_on)
        setEnabled(QAccessible::isActive());
    if (watched == m_c.text && (type == QEvent::FocusIn || type == QEvent::FocusOut ||
                                type == QEvent::Show || type == QEvent::Hide))
        markText();
    // Only key presses and releases while the mode is on go further; the focus-ring upkeep above
    // runs for every event.
    if (!m_on || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
        return QObject::eventFilter(watched, e);
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != m_c.window || qobject_cast<QMenuBar*>(w))
        return QObject::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if (type == QEvent::KeyRelease) {
        // exchange() clears the flag as it reads it. Since every press resets the flag, pressing
        // Alt, then another key, then releasing Alt opens nothing.
        if (k->key() == Qt::Key_Alt && std::exchange(m_altAlone, false) && !k->isAutoRepeat()) {
            openMenuBar();
            return true;
        }
        return QObject::eventFilter(watched, e);
    }
    // Alt's own press reports Alt among its modifiers or not, by platform.
    m_altAlone = k->key() == Qt::Key_Alt && (mods & ~Qt::AltModifier) == Qt::NoModifier;
    if (k->key() == Qt::Key_Tab && mods == Qt::NoModifier) {
        step(true);
        return true;
    }
    if (k->key() == Qt::Key_Backtab && (mods == Qt::ShiftModifier || mods == Qt::NoModifier)) {
        step(false);
        return true;
    }
    if (k->key() == Qt::Key_F10 && mods == Qt::NoModifier) {
        openMenuBar();
        return true;
    }
    return QObject::eventFilter(watched, e);
}

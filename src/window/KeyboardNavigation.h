#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class ContentsTreeView;
class FocusRing;
class KeyPreview;
class PicturesPane;
class QAction;
class QMainWindow;
class QWidget;

// The reader's switch "Навигация с клавиатуры" (its View-menu item, kept by
// KeyboardSetting). Off, every key gives the focus to the article (KeyPreview).
// On, each control keeps its keys: the contents tree moves, folds and shows
// by its own; Tab and Shift+Tab go round the filter field, the tree, the
// article and the thumbnails (what is on screen of them, in that order);
// F10, or Alt pressed and released alone, opens the menu bar's first menu.
// The article view is framed while it has the focus.
// Until the user turns it, it follows an assistive technology, which may
// come up after the window.
//   auto* nav = new KeyboardNavigation({form, filter, tv, txt, pane, keys}, item, form);
class KeyboardNavigation : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QMainWindow* window = nullptr;
        QWidget* filter = nullptr;
        ContentsTreeView* tree = nullptr;
        QWidget* text = nullptr;
        PicturesPane* pictures = nullptr;
        KeyPreview* keys = nullptr;
    };
    // The item shows the switch and turns it; the switch starts as kept.
    KeyboardNavigation(const Controls& controls, QAction* item, QObject* parent = nullptr);
    ~KeyboardNavigation() override;

    bool isEnabled() const { return m_on; }
    void setEnabled(bool on);
    // The controls Tab goes round, in order: those shown and enabled.
    QList<QWidget*> cycle() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void step(bool forward);
    void openMenuBar();
    void turned(bool on);
    void markText();

    Controls m_c;
    QPointer<QAction> m_item;
    FocusRing* m_ring;
    bool m_on = false;
    bool m_followAssistive = false; // no word of the user's yet
    bool m_altAlone = false;
};

#pragma once

#include <QObject>

class QAction;
class QWidget;

// The mouse's back and forward buttons (XButton1 and XButton2) anywhere over
// the main window, its article view and contents tree included, run Back and
// Forward as the window's own items do: only when the item is enabled.
// Other windows (dialogs, pop-ups, the notepad) keep these buttons.
//   new HistoryMouseButtons(form, menus.back, menus.forward, form);
class HistoryMouseButtons : public QObject {
    Q_OBJECT
public:
    HistoryMouseButtons(QWidget* window, QAction* back, QAction* forward,
                        QObject* parent = nullptr);
    ~HistoryMouseButtons() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* m_window;
    QAction* m_back;
    QAction* m_forward;
};

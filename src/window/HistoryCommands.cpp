/*
 * Keeps a NavigationHistory and mirrors it onto Back, Forward and the history menu. Each change of
 * the history refreshes the items' enabled state. Steps emit stepTo() and picks from the menu emit
 * chosen(), leaving the display to the listener. The menu is rebuilt each time it is about to
 * open.
 */
#include "window/HistoryCommands.h"

#include "window/MainMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

HistoryCommands::HistoryCommands(const QList<QAction*>& backItems,
                                 const QList<QAction*>& forwardItems, QMenu* list,
                                 std::function<QString(int)> titleOf, std::function<int()> shown,
                                 QObject* parent)
    : QObject(parent), m_back(new QActionGroup(this)), m_forward(forwardItems), m_list(list),
      m_titleOf(std::move(titleOf)), m_shown(std::move(shown))
{
    // No exclusion, so the group only shares one triggered signal and one enabled state among the
    // Back items.
    m_back->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction* a : backItems)
        m_back->addAction(a);
    connect(m_back, &QActionGroup::triggered, this, &HistoryCommands::goBack);
    for (QAction* a : m_forward)
        connect(a, &QAction::triggered, this, &HistoryCommands::goForward);
    connect(m_list, &QMenu::aboutToShow, this, &HistoryCommands::fillList);
    // Each menu entry carries its article number in its data.
    connect(m_list, &QMenu::triggered, this,
            [this](QAction* a) { emit chosen(a->data().toInt()); });
    updateItems();
}

void HistoryCommands::record(int article)
{
    m_history.record(article);
    updateItems();
}

void HistoryCommands::restart(int article)
{
    m_history = NavigationHistory();
    m_history.start(article);
    updateItems();
}

void HistoryCommands::goBack()
{
    step(m_history.back());
}

void HistoryCommands::goForward()
{
    step(m_history.forward());
}

void HistoryCommands::attachToButton(QToolBar* toolBar, QAction* backButton)
{
    if (auto* b = qobject_cast<QToolButton*>(toolBar->widgetForAction(backButton))) {
        b->setMenu(m_list);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void HistoryCommands::step(int article)
{
    // A result of 0 or less emits nothing; the items are refreshed either way.
    if (article > 0)
        emit stepTo(article);
    updateItems();
}

void HistoryCommands::updateItems()
{
    m_back->setEnabled(m_history.canGoBack());
    for (QAction* a : m_forward)
        a->setEnabled(m_history.canGoForward());
}

void HistoryCommands::fillList()
{
    QList<std::pair<int, QString>> articles;
    for (int k : m_history.recent()) {
        const QString title = m_titleOf(k);
        // Articles the book does not have give an empty title and are left out.
        if (!title.isEmpty())
            articles.append({k, title.trimmed()});
    }
    MainMenus::fillHistory(m_list, articles, m_shown());
}

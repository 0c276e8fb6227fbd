/*
 * Shows the match list model as flat rows with one selectable row at a time, and paints the
 * excerpt column with a private delegate in three runs. A double click or Enter on a row becomes
 * opened(row). fitColumns sizes the fixed columns from the view's font once the model is set, and
 * the last column stretches over what is left.
 */
#include "search/MatchListView.h"

#include "search/MatchList.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Draws the excerpt column as three runs: before, the match in bold, after.
class ExcerptDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The item is drawn with its text cleared, so the style paints only the background,
        // selection and focus; the three runs are then drawn on top inside the item's text
        // rectangle.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w);
        painter->save();
        // Clipping to the text rectangle keeps a long excerpt from spilling into the next cell or
        // past the view's edge.
        painter->setClipRect(r);
        painter->setPen(opt.palette.color(
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        QFont bold = opt.font;
        bold.setBold(true);
        int x = r.left();
        const auto run = [&](const QString& text, const QFont& font) {
            painter->setFont(font);
            const QFontMetrics fm(font);
            painter->drawText(QRect(x, r.top(), r.right() - x + 1, r.height()),
                              Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
            // Each run starts where the previous one ended, measured in its own font, so the bold
            // match takes its wider advance and the text after it does not overlap.
            x += fm.horizontalAdvance(text);
        };
        run(index.data(MatchList::BeforeRole).toString(), opt.font);
        run(index.data(MatchList::MatchRole).toString(), bold);
        run(index.data(MatchList::AfterRole).toString(), opt.font);
        painter->restore();
    }
};

} // namespace

MatchListView::MatchListView(QWidget* parent) : QTreeView(parent)
{
    setObjectName("lstAll");
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegateForColumn(MatchList::ExcerptColumn, new ExcerptDelegate(this));
    header()->setStretchLastSection(true);
    connect(this, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { emit opened(index.row()); });
}

void MatchListView::fitColumns(int titleWidth, int digits)
{
    // The item views draw their text inside a margin on each side.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // Example: with six digits the width is that of "000000" plus both margins; a header label
    // wider than that wins through sectionSizeHint.
    const int numbers = fontMetrics().horizontalAdvance(QString(digits, u'0')) + margins;
    QHeaderView* h = header();
    for (const int column : {MatchList::NumberColumn, MatchList::CountColumn})
        h->resizeSection(column, std::max(numbers, h->sectionSizeHint(column)));
    h->resizeSection(MatchList::TitleColumn, titleWidth);
}

void MatchListView::keyPressEvent(QKeyEvent* e)
{
    // Enter with no current row falls through to the tree view's own key handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit opened(currentIndex().row());
        e->accept();
        return;
    }
    QTreeView::keyPressEvent(e);
}

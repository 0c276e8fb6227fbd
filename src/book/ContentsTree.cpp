/*
 * Builds the contents tree's parent links from the pairs' section numbers, read as bytes from a
 * BookStore or as strings from a list of ContentsPair, and makes a node's text only when asked.
 * Both build overloads share buildTree, which walks the pairs once in order with a hash from
 * number to node index, so a parent must come before its children.
 */
#include "book/ContentsTree.h"

#include <QHash>

namespace {

// The number up to and including its second-last dot; empty when it has
// fewer than two dots. Works on QStringView and QByteArrayView alike.
template <typename View> View parentOf(View number)
{
    // Counting the dots first lets the second pass stop at the second-last one: "1.2." has two
    // dots and gives "1.", while "1." has one and so has no parent.
    qsizetype dots = 0;
    for (qsizetype i = 0; i < number.size(); ++i)
        dots += number[i] == '.' ? 1 : 0;
    if (dots < 2)
        return View();
    qsizetype seen = 0;
    for (qsizetype i = 0; i < number.size(); ++i) {
        if (number[i] == '.' && ++seen == dots - 1)
            return number.first(i + 1);
    }
    return View();
}

template <typename View, typename NumberOf> ContentsTree buildTree(int pairCount, NumberOf numberOf)
{
    ContentsTree t;
    t.pairCount = pairCount;
    t.nodes.reserve(pairCount);
    QHash<View, int> byNumber; // the key without its "#"
    byNumber.reserve(pairCount);
    for (int k = 1; k <= pairCount; ++k) {
        const View number = numberOf(k);
        // A repeated number keeps its first node; a pair whose parent was skipped or comes later
        // is skipped too, so its whole subtree drops out.
        if (byNumber.contains(number))
            continue;
        const View parent = parentOf(number);
        int parentIndex = -1;
        if (!parent.isEmpty()) {
            const auto it = byNumber.constFind(parent);
            if (it == byNumber.constEnd())
                continue;
            parentIndex = *it;
        }
        byNumber.insert(number, int(t.nodes.size()));
        t.nodes.append({k, parentIndex});
    }
    return t;
}

} // namespace

QString ContentsTree::parentNumber(const QString& number)
{
    return parentOf(QStringView(number)).toString();
}

QString ContentsTree::nodeText(const ContentsPair& pair, bool showNumbers)
{
    // The space stays even when the number is hidden, so the text is then " Title".
    return (showNumbers ? pair.number : QString()) + ' ' + pair.title;
}

QString ContentsTree::nodeText(const BookStore& book, int pair, bool showNumbers)
{
    return (showNumbers ? book.outlineNumber(pair) : QString()) + ' ' + book.pairTitle(pair);
}

ContentsTree ContentsTree::build(const BookStore& book)
{
    return buildTree<QByteArrayView>(book.pairCount(), [&](int k) { return book.numberBytes(k); });
}

ContentsTree ContentsTree::build(const QList<ContentsPair>& pairs)
{
    return buildTree<QStringView>(int(pairs.size()),
                                  [&](int k) { return QStringView(pairs[k - 1].number); });
}

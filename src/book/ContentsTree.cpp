#include "book/ContentsTree.h"

#include <QHash>

QString ContentsTree::parentNumber(const QString& number)
{
    const qsizetype dots = number.count('.');
    if (dots < 2)
        return QString();
    qsizetype seen = 0;
    for (qsizetype i = 0; i < number.size(); ++i) {
        if (number[i] == '.' && ++seen == dots - 1)
            return number.left(i + 1);
    }
    return QString();
}

QString ContentsTree::nodeText(const ContentsPair& pair, bool showNumbers)
{
    return (showNumbers ? pair.number : QString()) + ' ' + pair.title;
}

ContentsTree ContentsTree::build(const QList<ContentsPair>& pairs, bool showNumbers)
{
    ContentsTree t;
    QHash<QString, int> byKey;
    t.nodes.reserve(pairs.size());
    for (const ContentsPair& p : pairs) {
        t.outlineNumbers << p.number;
        ++t.pairCount;
        const QString key = '#' + p.number;
        if (byKey.contains(key))
            continue;
        const QString parent = parentNumber(p.number);
        int parentIndex = -1;
        if (!parent.isEmpty()) {
            const auto it = byKey.constFind('#' + parent);
            if (it == byKey.constEnd())
                continue;
            parentIndex = *it;
        }
        byKey.insert(key, int(t.nodes.size()));
        t.nodes.append({key, nodeText(p, showNumbers), parentIndex});
    }
    return t;
}

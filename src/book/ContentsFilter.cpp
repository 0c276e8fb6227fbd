/*
 * Folds the trimmed filter text once and tests every node's text against it. A matching node is
 * marked as matched and made visible, together with its chain of parents.
 */
#include "book/ContentsFilter.h"

#include "formats/FoldedText.h"

ContentsFilter ContentsFilter::apply(const ContentsTree& tree, const TextOf& textOf,
                                     const QString& text)
{
    const QString folded = FoldedText::fold(text.trimmed());
    ContentsFilter f;
    const qsizetype n = tree.nodes.size();
    f.visible.fill(folded.isEmpty(), n);
    f.matched.fill(false, n);
    if (folded.isEmpty())
        return f;
    for (qsizetype i = 0; i < n; ++i) {
        if (!FoldedText::contains(textOf(int(i + 1)), folded))
            continue;
        f.matched[i] = true;
        if (f.firstMatch == 0)
            f.firstMatch = int(i + 1);
        // The walk up stops at the first node already visible, since its parents were made visible
        // when it was.
        for (qsizetype p = i; p >= 0 && !f.visible[p]; p = tree.nodes[p].parent)
            f.visible[p] = true;
    }
    return f;
}

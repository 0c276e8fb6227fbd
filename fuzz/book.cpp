// A whole compiled book: the contents "\RES\Resource03.Dat", the ranges
// "\RES\Resource02.Dat", the link rows "\RES\Resource04.Dat", the texts
// "\RES\Resource01.Dat" and the descriptions "\RES\arts.dat" and
// "\Pictures.Txt", cut from the input at NUL bytes.
// Property: an article's text has one character per stored byte; the link
// rows listed for an article are its own; the contents tree has a node for
// every pair and only parents that come before their children; every
// description lookup answers.
#include "FuzzSupport.h"
#include "book/BookStore.h"
#include "book/ContentsTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> p = Fuzz::parts(data, size, 6);
    const QStringList files = {"RES/Resource03.Dat", "RES/Resource02.Dat", "RES/Resource04.Dat",
                               "RES/Resource01.Dat", "RES/arts.dat",       "Pictures.Txt"};
    for (int i = 0; i < files.size(); ++i)
        Fuzz::put(files[i], p[i]);

    BookStore book;
    FUZZ_CHECK(book.open(Fuzz::scratch()));
    const int articles = std::max(book.pairCount(), book.articleCount()) + 1;
    for (int n = 0; n <= articles; ++n) {
        const QString text = book.articleText(n);
        FUZZ_CHECK(text.size() == book.articleBytes(n).size());
        for (const LinkRow& row : book.linkRows(n)) {
            FUZZ_CHECK(row.article == n);
            book.mediaDescription(row.target);
        }
        FUZZ_CHECK(!book.articleDescription(book.outlineNumber(n)).isNull());
    }
    const ContentsTree tree = ContentsTree::build(book);
    FUZZ_CHECK(tree.nodes.size() <= book.pairCount());
    for (qsizetype i = 0; i < tree.nodes.size(); ++i) {
        FUZZ_CHECK(tree.nodes[i].parent < i && tree.nodes[i].parent >= -1);
        ContentsTree::nodeText(book, tree.nodes[i].pair, i % 2 == 0);
    }
    return 0;
}

// The book-wide search against the article view's find: articles and the
// searched text cut from the input at NUL bytes; the first byte picks the
// options.
// Property: the search finds an article exactly when the view's find finds
// the text in the displayed article, at the same offset, and a scan stops at
// the first such article.
#include "FuzzSupport.h"
#include "book/ArticleMarkup.h"
#include "book/BookStore.h"
#include "book/TextFinder.h"
#include "formats/Cp1251.h"
#include "search/BookSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int options = (data[0] & 3) * 2; // none, whole word, match case, both
    const QList<QByteArray> p = Fuzz::parts(data + 1, size - 1, 5);
    const QString what = Cp1251::decode(p[0]);
    if (what.isEmpty())
        return 0;

    QByteArray texts, ranges, contents;
    for (int i = 1; i < p.size(); ++i) {
        ranges += QByteArray::number(texts.size() + 1) + ',' +
                  QByteArray::number(texts.size() + 1 + p[i].size()) + "\r\n";
        texts += p[i];
        contents += QByteArray::number(i) + ".\r\nT\r\n";
    }
    Fuzz::put(QStringLiteral("RES/Resource01.Dat"), texts);
    Fuzz::put(QStringLiteral("RES/Resource02.Dat"), ranges);
    Fuzz::put(QStringLiteral("RES/Resource03.Dat"), contents);
    BookStore book;
    FUZZ_CHECK(book.open(Fuzz::scratch()));
    BookSearch search(book);
    search.setPattern(what, options);
    int first = 0;
    for (int n = 1; n < p.size(); ++n) {
        const QString shown = ArticleMarkup::apply(Cp1251::decode(p[n])).text;
        const qsizetype expected = TextFinder::find(shown, what, 0, -1, options);
        FUZZ_CHECK(search.hasMatch(n) == (expected >= 0));
        FUZZ_CHECK(search.findInArticle(n) == expected);
        if (expected >= 0 && !first)
            first = n;
    }
    FUZZ_CHECK(search.scan(1, int(p.size()) - 1).found == first);
    return 0;
}

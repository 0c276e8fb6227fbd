// The subject index: "\Index.Txt" and the list files "\RES\A.qvx",
// "\RES\B.qvx" and "\RES\C.qvx", cut from the input at NUL bytes (seeds name
// their tabs A, B and C).
// Property: a tab lists at most COUNT rows of its list file, never more than
// the file holds, and every row's target can be asked for.
#include "FuzzSupport.h"
#include "search/IndexLetters.h"
#include "search/SubjectIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> p = Fuzz::parts(data, size, 4);
    Fuzz::put(QStringLiteral("Index.Txt"), p[0]);
    const QStringList lists = {"RES/A.qvx", "RES/B.qvx", "RES/C.qvx"};
    for (int i = 0; i < lists.size(); ++i)
        Fuzz::put(lists[i], p[i + 1]);

    SubjectIndex index;
    index.load(Fuzz::scratch());
    FUZZ_CHECK(index.sections().size() <= SubjectIndex::maxSections);
    for (int s = 0; s < index.sections().size(); ++s) {
        const SubjectIndex::Section& section = index.sections()[s];
        FUZZ_CHECK(section.rows.size() <= section.count);
        for (int r = 0; r <= section.rows.size() + 1; ++r)
            FUZZ_CHECK(!index.target(s, r).isNull());
        FUZZ_CHECK(IndexLetters::enabledTabs(section.letters, section.count).size() ==
                   IndexLetters::tabLetters().size());
        for (QChar letter : IndexLetters::tabLetters()) {
            const int row = IndexLetters::separatorRow(section.rows, letter);
            FUZZ_CHECK(row >= -1 && row < section.rows.size());
        }
    }
    FUZZ_CHECK(index.target(-1, 1) == index.target(int(index.sections().size()), 1));
    return 0;
}

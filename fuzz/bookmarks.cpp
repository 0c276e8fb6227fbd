// The bookmarks file "\RES\bookmarks.dat" as the bookmarks window reads and
// rewrites it.
// Property: adding a bookmark keeps every byte of the old file in front of
// the new line and lists the old bookmarks and the new one; deleting all
// keeps every line that is no bookmark byte for byte, in order.
#include "FuzzSupport.h"
#include "tools/BookmarkFile.h"

namespace {

// Lines as the file holds them, each with its line end.
QList<QByteArray> rawLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        if (end < bytes.size())
            end += bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
        lines << bytes.mid(start, end - start);
        start = end;
    }
    return lines;
}

QByteArray body(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray old(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString file = QStringLiteral("RES/bookmarks.dat");
    Fuzz::put(file, old);
    BookmarkFile bookmarks(Fuzz::scratch());
    QList<Bookmark> expected = bookmarks.read();
    for (const Bookmark& b : expected)
        FUZZ_CHECK(b.article >= 1 && b.position >= 0 && BookmarkFile::isValidName(b.name));
    bookmarks.names();

    const Bookmark added{QStringLiteral("Новая"), 7, 42};
    FUZZ_CHECK(bookmarks.append(added));
    const QByteArray after = Fuzz::contentOf(file);
    FUZZ_CHECK(after.startsWith(old));
    FUZZ_CHECK(after.endsWith("\xcd\xee\xe2\xe0\xff~7~42\r\n"));
    expected << added;
    FUZZ_CHECK(bookmarks.read() == expected);

    Fuzz::put(file, old);
    FUZZ_CHECK(bookmarks.removeAll());
    QList<QByteArray> foreign;
    for (const QByteArray& line : rawLines(old)) {
        if (!BookmarkFile::parseLine(QString::fromLatin1(body(line))) &&
            !body(line).trimmed().isEmpty())
            foreign << line;
    }
    const QByteArray left = Fuzz::contentOf(file);
    QByteArray kept;
    for (const QByteArray& line : foreign)
        kept += line;
    FUZZ_CHECK(left == kept);
    FUZZ_CHECK(bookmarks.read().isEmpty());
    return 0;
}

/*
 * Splits a link-file line into its fields and tells a target's kind by the extensions it contains.
 */
#include "book/LinkRow.h"

namespace {

// Refusing a number beyond the 16-bit fields keeps every sum over link
// positions far from overflow.
bool toInt(QStringView s, int* out)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    // A field such as " 12 " is read after trimming; "40000" is out of range and fails the whole
    // row.
    if (!ok || n < LinkRow::minField || n > LinkRow::maxField)
        return false;
    *out = n;
    return true;
}

bool containsAny(const QString& target, std::initializer_list<const char*> exts)
{
    for (const char* e : exts) {
        // A case-insensitive substring test, so ".gif" matches anywhere in the target, not only at
        // its end.
        if (target.contains(QLatin1String(e), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

bool LinkRow::parse(const QString& line, LinkRow* row)
{
    qsizetype c[4];
    qsizetype from = 0;
    for (int i = 0; i < 4; ++i) {
        c[i] = line.indexOf(',', from);
        if (c[i] < 0)
            return false;
        from = c[i] + 1;
    }
    const QStringView v(line);
    if (!toInt(v.left(c[0]), &row->article) ||
        !toInt(v.mid(c[1] + 1, c[2] - c[1] - 1), &row->start) ||
        !toInt(v.mid(c[2] + 1, c[3] - c[2] - 1), &row->end))
        return false;
    // The kind is the field's first character, or a null QChar when the field is empty:
    // "7,A,1,2,x" gives 'A', "7,,1,2,x" none.
    row->kind = c[1] > c[0] + 1 ? line.at(c[0] + 1) : QChar();
    row->target = line.mid(c[3] + 1);
    return true;
}

namespace LinkKind {
bool isPicture(const QString& t)
{
    return containsAny(t, {".BMP", ".JPG", ".GIF"});
}
bool isVideo(const QString& t)
{
    return containsAny(t, {".AVI"});
}
bool isAudio(const QString& t)
{
    return containsAny(t, {".WAV"});
}
bool isProgram(const QString& t)
{
    return containsAny(t, {".EXE"});
}
} // namespace LinkKind

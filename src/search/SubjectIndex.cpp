/*
 * Reads the subject index from the program folder. The INI file gives the tab names and each tab's
 * row count, and each tab's list file gives its letters line and rows, decoded from CP1251. load()
 * replaces both the parsed INI and the sections, so target() answers from the most recent load.
 */
#include "search/SubjectIndex.h"

#include "formats/BookLines.h"
#include "formats/BookPaths.h"
#include "formats/Cp1251.h"
#include "formats/IniFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kRoot = QStringLiteral("ROOT");
const QString kMissing = QStringLiteral("0");

} // namespace

int SubjectIndex::readNumber(const QString& value)
{
    // Only a leading sign and the digits after it count. For " 12abc" the prefix "12" gives 12,
    // and for "-5" the result is 0; a prefix without digits such as "+" fails toLongLong and also
    // gives 0.
    const QString s = value.trimmed();
    qsizetype end = 0;
    if (end < s.size() && (s[end] == '+' || s[end] == '-'))
        ++end;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9')
        ++end;
    bool ok = false;
    const qint64 n = s.left(end).toLongLong(&ok);
    return ok && n >= 0 && n <= 32767 ? int(n) : 0;
}

QString SubjectIndex::value(const QString& section, const QString& key) const
{
    return m_ini.value(section, key, kMissing, valueCapacity);
}

void SubjectIndex::load(const QString& programFolder)
{
    m_ini = IniFile(resolveBookPath(programFolder, BookFiles::index)).load();
    m_sections.clear();
    // The section count is capped, so a damaged ITEMS of 30000 still builds at most maxSections
    // tabs.
    const int n = std::min(readNumber(value(kRoot, "ITEMS")), maxSections);
    for (int i = 1; i <= n; ++i) {
        Section s;
        s.name = value(kRoot, QStringLiteral("ITEM%1").arg(i));
        s.count = readNumber(value(s.name, "COUNT"));
        readListFile(programFolder, &s);
        m_sections.append(s);
    }
}

void SubjectIndex::readListFile(const QString& programFolder, Section* section) const
{
    // The name stands for a file in RES and nowhere else.
    if (!isPlainFileName(section->name))
        return;
    const QList<QByteArray> lines = readBookLines(listFilePath(programFolder, section->name));
    if (lines.isEmpty())
        return;
    section->letters = Cp1251::decode(lines.first());
    const qsizetype last = std::min<qsizetype>(lines.size() - 1, section->count);
    for (qsizetype i = 1; i <= last; ++i)
        section->rows.append(Cp1251::decode(lines[i]));
}

bool SubjectIndex::isPresent(const QString& programFolder)
{
    const QFileInfo index(resolveBookPath(programFolder, BookFiles::index));
    return index.isFile() && index.size() > 0;
}

QString SubjectIndex::listFilePath(const QString& programFolder, const QString& sectionName)
{
    return resolveBookPath(programFolder, BookFiles::indexSection(sectionName));
}

QString SubjectIndex::target(int section, int row) const
{
    if (section < 0 || section >= m_sections.size())
        return kMissing;
    return value(m_sections[section].name, QString::number(row) + "LINK");
}

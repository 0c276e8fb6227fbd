/*
 * Turns Windows-style book names into real paths and checks where names lead. resolveUnder walks a
 * name component by component from a base, and matchComponent finds each component on disk in any
 * letter case. lexicalComponents normalises a path without looking at the disk, so staysInside can
 * compare it against the allowed folders.
 */
#include "formats/BookPaths.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

QString matchComponent(const QString& dir, const QString& component)
{
    // An exact match is taken first, so only a missing spelling costs a folder listing; when
    // several entries differ only in case, the first one listed wins.
    if (QFileInfo::exists(dir + '/' + component))
        return component;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        if (e.compare(component, Qt::CaseInsensitive) == 0)
            return e;
    }
    return component;
}

QString resolveUnder(QString base, const QString& relative)
{
    QString rel = relative;
    rel.replace('\\', '/');
    const QStringList parts = rel.split('/', Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        if (p == ".")
            continue;
        if (p == "..") {
            // ".." moves to the parent of the path built so far, without checking the disk.
            base = QFileInfo(base).path();
            continue;
        }
        // The base from resolveNativePath can be "/", which already ends in a slash, so no slash
        // is doubled.
        base = (base.endsWith('/') ? base : base + '/') + matchComponent(base, p);
    }
    return base;
}

// The components of an absolute form of the path with "." and ".." applied;
// nothing when ".." climbs above the root.
std::optional<QStringList> lexicalComponents(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    if (!p.startsWith('/'))
        p = QDir::currentPath() + '/' + p;
    QStringList out;
    for (const QString& c : p.split('/', Qt::SkipEmptyParts)) {
        if (c == ".")
            continue;
        if (c == "..") {
            // Climbing above the root makes the whole path unusable, so staysInside refuses it
            // instead of stopping at the root.
            if (out.isEmpty())
                return std::nullopt;
            out.removeLast();
            continue;
        }
        out << c;
    }
    return out;
}

} // namespace

QString resolveBookPath(const QString& programFolder, const QString& name)
{
    QString base = programFolder;
    base.replace('\\', '/');
    if (base.size() > 1 && base.endsWith('/'))
        base.chop(1);
    return resolveUnder(base, name);
}

QString resolveNativePath(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    if (p.startsWith('/'))
        return resolveUnder("/", p);
    return resolveUnder(QDir::currentPath(), p);
}

QString lastPathComponent(const QString& target)
{
    const qsizetype slash = std::max(target.lastIndexOf('\\'), target.lastIndexOf('/'));
    return slash < 0 ? target : target.mid(slash + 1);
}

bool staysInside(const QString& folder, const QString& name, const QStringList& allowed)
{
    const std::optional<QStringList> path = lexicalComponents(folder + '/' + name);
    if (!path)
        return false;
    for (const QString& root : allowed) {
        if (root.isEmpty())
            continue;
        const std::optional<QStringList> r = lexicalComponents(root);
        // Whole components are compared, so "/b/media2/x" does not count as inside "/b/media".
        if (r && r->size() <= path->size() && path->mid(0, r->size()) == *r)
            return true;
    }
    return false;
}

bool isPlainFileName(const QString& name)
{
    return !name.contains('\\') && !name.contains('/') && !name.contains(QLatin1String(".."));
}

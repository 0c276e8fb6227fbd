#include "formats/BookPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString matchComponent(const QString& dir, const QString& component)
{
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
            base = QFileInfo(base).path();
            continue;
        }
        base = (base.endsWith('/') ? base : base + '/') + matchComponent(base, p);
    }
    return base;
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

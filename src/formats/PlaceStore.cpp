/*
 * Keeps each book's reading place, and the resume switch, in the user's settings file, which is
 * opened afresh through UserSettingsFile for each call. Each book has its own group, named from a
 * hash of its cleaned absolute folder. load() checks every stored number and uses a fallback for
 * anything missing or invalid. startArticle() then checks the kept article against the book's
 * article count.
 */
#include "formats/PlaceStore.h"

#include "formats/UserSettingsFile.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

const QString kResume = QStringLiteral("Reading/OpenWhereLeft");

bool saved(UserSettingsFile& file, QString* why)
{
    if (file.save())
        return true;
    if (why)
        *why = file.errorString();
    return false;
}

} // namespace

QString PlaceStore::path()
{
    return UserSettingsFile::placesPath();
}

bool PlaceStore::resumeEnabled() const
{
    // The switch is on when never set.
    return UserSettingsFile(path()).settings().value(kResume, true).toBool();
}

bool PlaceStore::setResumeEnabled(bool on, QString* why)
{
    UserSettingsFile file(path());
    file.settings().setValue(kResume, on);
    return saved(file, why);
}

QString PlaceStore::bookGroup(const QString& bookFolder)
{
    // "a//b/" and "a/b" clean to the same absolute path. The 40-digit SHA-1 hex keeps the folder's
    // slashes and other characters out of the group name.
    const QString clean = QDir::cleanPath(QDir(bookFolder).absolutePath());
    const QByteArray hash = QCryptographicHash::hash(clean.toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("Books/") + QString::fromLatin1(hash.toHex());
}

std::optional<ReadingPlace> PlaceStore::resumePlace(const QString& bookFolder) const
{
    if (!resumeEnabled())
        return std::nullopt;
    return load(bookFolder);
}

std::optional<ReadingPlace> PlaceStore::load(const QString& bookFolder) const
{
    UserSettingsFile file(path());
    QSettings& s = file.settings();
    s.beginGroup(bookGroup(bookFolder));
    bool ok = false;
    ReadingPlace p;
    p.article = s.value("Article").toInt(&ok);
    // Without an integer article of at least 1 there is no place at all, so startArticle() always
    // receives a positive article.
    if (!ok || p.article < 1)
        return std::nullopt;
    // A missing, non-numeric or negative value takes the fallback: a TopOffset never stored reads
    // as -1, meaning not known.
    const auto number = [&](const char* key, int fallback) {
        bool good = false;
        const int v = s.value(key).toInt(&good);
        return good && v >= 0 ? v : fallback;
    };
    // A missing or negative splitter edge reads as -1, meaning not known.
    const auto edge = [&](const char* key) {
        bool good = false;
        const double v = s.value(key).toDouble(&good);
        return good && v >= 0 ? v : -1.0;
    };
    p.scroll = number("Scroll", 0);
    p.topOffset = number("TopOffset", -1);
    p.topInto = number("TopInto", 0);
    p.selStart = number("SelStart", 0);
    p.selLength = number("SelLength", 0);
    // An absent geometry reads as an empty byte array.
    p.geometry = s.value("Geometry").toByteArray();
    p.windowState = number("WindowState", 0);
    p.sep1 = edge("Sep1");
    p.sep2 = edge("Sep2");
    p.contents = s.value("Contents", true).toBool();
    p.pictures = s.value("Pictures", true).toBool();
    p.toolbar = s.value("Toolbar", true).toBool();
    p.sectionNumbers = s.value("SectionNumbers", false).toBool();
    return p;
}

bool PlaceStore::save(const QString& bookFolder, const ReadingPlace& p, QString* why)
{
    UserSettingsFile file(path());
    QSettings& s = file.settings();
    s.beginGroup(bookGroup(bookFolder));
    // Folder is written alongside the place, but load() does not read it.
    s.setValue("Folder", QDir::cleanPath(QDir(bookFolder).absolutePath()));
    s.setValue("Article", p.article);
    s.setValue("Scroll", p.scroll);
    s.setValue("TopOffset", p.topOffset);
    s.setValue("TopInto", p.topInto);
    s.setValue("SelStart", p.selStart);
    s.setValue("SelLength", p.selLength);
    s.setValue("Geometry", p.geometry);
    s.setValue("WindowState", p.windowState);
    s.setValue("Sep1", p.sep1);
    s.setValue("Sep2", p.sep2);
    s.setValue("Contents", p.contents);
    s.setValue("Pictures", p.pictures);
    s.setValue("Toolbar", p.toolbar);
    s.setValue("SectionNumbers", p.sectionNumbers);
    // The group is closed before saving, so the settings are written out whole.
    s.endGroup();
    return saved(file, why);
}

int PlaceStore::startArticle(const std::optional<ReadingPlace>& place, bool resume,
                             int articleCount)
{
    // A kept article beyond the book's count opens at 1: a kept 12 in a 10-article book gives 1.
    if (!resume || !place || place->article > articleCount)
        return 1;
    return place->article;
}

#include "export/ZimSink.h"

#include "export/FileHandle.h"
#include "formats/AtomicFile.h"

// GNU C++ predefines "unix", which libzim's writer names a namespace.
#undef unix
#include <zim/writer/contentProvider.h>
#include <zim/writer/creator.h>
#include <zim/writer/item.h>

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace {

class PageItem : public zim::writer::Item {
public:
    PageItem(std::string path, std::string mimeType, std::string title, QByteArray bytes,
             zim::writer::Hints hints)
        : m_path(std::move(path)), m_mimeType(std::move(mimeType)), m_title(std::move(title)),
          m_bytes(std::make_shared<const std::string>(bytes.constData(), bytes.size())),
          m_hints(std::move(hints))
    {
    }
    std::string getPath() const override { return m_path; }
    std::string getTitle() const override { return m_title; }
    std::string getMimeType() const override { return m_mimeType; }
    zim::writer::Hints getHints() const override { return m_hints; }
    std::unique_ptr<zim::writer::ContentProvider> getContentProvider() const override
    {
        return std::make_unique<zim::writer::SharedStringProvider>(m_bytes);
    }

private:
    std::string m_path, m_mimeType, m_title;
    std::shared_ptr<const std::string> m_bytes;
    zim::writer::Hints m_hints;
};

// A file read by pieces as libzim writes it, from a descriptor of its own
// (libzim writes a cluster after addItem() returns, on its writer thread).
class FileRangeProvider : public zim::writer::ContentProvider {
public:
    FileRangeProvider(std::shared_ptr<const FileHandle> file, qint64 offset, qint64 size)
        : m_file(std::move(file)), m_offset(offset), m_size(size)
    {
    }
    zim::size_type getSize() const override { return zim::size_type(m_size); }
    zim::Blob feed() override
    {
        const qint64 n = std::min(ExportSink::pieceBytes, m_size - m_done);
        QString why;
        if (n <= 0)
            return zim::Blob();
        // libzim keeps the exception and throws it again from commit().
        if (!FileHandle::read(m_file->fd(), m_offset + m_done, n, &m_piece, &why))
            throw std::runtime_error(why.toStdString());
        m_done += n;
        return zim::Blob(m_piece.constData(), zim::size_type(n));
    }

private:
    std::shared_ptr<const FileHandle> m_file;
    qint64 m_offset, m_size, m_done = 0;
    QByteArray m_piece;
};

class FileItem : public zim::writer::Item {
public:
    FileItem(std::string path, std::string mimeType, std::shared_ptr<const FileHandle> file,
             qint64 offset, qint64 size, zim::writer::Hints hints)
        : m_path(std::move(path)), m_mimeType(std::move(mimeType)), m_file(std::move(file)),
          m_offset(offset), m_size(size), m_hints(std::move(hints))
    {
    }
    std::string getPath() const override { return m_path; }
    std::string getTitle() const override { return {}; }
    std::string getMimeType() const override { return m_mimeType; }
    zim::writer::Hints getHints() const override { return m_hints; }
    std::unique_ptr<zim::writer::ContentProvider> getContentProvider() const override
    {
        return std::make_unique<FileRangeProvider>(m_file, m_offset, m_size);
    }
    // Indexing would hold the text of a large page whole.
    std::shared_ptr<zim::writer::IndexData> getIndexData() const override { return nullptr; }

private:
    std::string m_path, m_mimeType;
    std::shared_ptr<const FileHandle> m_file;
    qint64 m_offset, m_size;
    zim::writer::Hints m_hints;
};

// libzim compresses a cluster whole in memory: a larger file goes into a
// cluster that is not compressed, which it writes by pieces.
constexpr qint64 kCompressedAtMost = qint64(8) << 20;

const QString kIndexFailure = QStringLiteral("Не удалось построить поисковый указатель архива.");

// The search index keeps the postings of the pages given since its last
// flush in memory, by default 10000 pages' worth: on a 32000-article book
// that made most of a 700 MB peak. A flush every 300 pages keeps it to a
// few MB, and the flushed batches are merged at the end all the same (the
// whole export even takes less processor time). The variable is read when
// an index is opened; it is set before main(), while no other thread can
// read the environment, and a value that the user set stays.
[[maybe_unused]] const bool kFlushThresholdSet = [] {
    if (!qEnvironmentVariableIsSet("XAPIAN_FLUSH_THRESHOLD"))
        qputenv("XAPIAN_FLUSH_THRESHOLD", "300");
    return true;
}();

std::string utf8(const QString& text)
{
    return text.toStdString();
}

std::string mimeTypeOf(const QString& name)
{
    return utf8(QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name());
}

zim::writer::Hints fileHints(bool compress)
{
    return {{zim::writer::COMPRESS, compress ? 1 : 0}, {zim::writer::FRONT_ARTICLE, 0}};
}

} // namespace

struct ZimSink::Writer {
    zim::writer::Creator creator;
};

ZimSink::ZimSink(QString target, Metadata metadata)
    : m_target(std::move(target)), m_metadata(std::move(metadata))
{
}

ZimSink::~ZimSink()
{
    m_writer.reset();
    removeTemporary();
}

bool ZimSink::fail(const QString& reason)
{
    if (m_error.isEmpty())
        m_error = AtomicFile::failureMessage(m_target, reason);
    return false;
}

QString ZimSink::scratchFolder() const
{
    return QFileInfo(m_target).absolutePath();
}

void ZimSink::removeTemporary()
{
    if (m_temp.isEmpty())
        return;
    // libzim writes "<name>.tmp" and renames it when it finishes.
    QFile::remove(m_temp + QStringLiteral(".tmp"));
    QFile::remove(m_temp);
    m_temp.clear();
}

bool ZimSink::open()
{
    QString target;
    if (const QString why = AtomicFile::refusal(m_target, &target); !why.isEmpty())
        return fail(why);
    m_target = target;
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
    m_temp = m_target + QStringLiteral(".orvanta-%1-%2.tmp").arg(qint64(::getpid())).arg(tag);
    try {
        auto writer = std::make_unique<Writer>();
        writer->creator.configIndexing(true, "rus").configNbWorkers(2);
        const QByteArray id =
            QCryptographicHash::hash(m_metadata.uuidSource.toUtf8(), QCryptographicHash::Md5);
        zim::Uuid uuid;
        std::memcpy(uuid.data, id.constData(), 16);
        writer->creator.setUuid(uuid);
        writer->creator.startZimCreation(QFile::encodeName(m_temp).toStdString());
        m_writer = std::move(writer);
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    } catch (...) { // the search index's own errors are no std::exception
        return fail(kIndexFailure);
    }
    return true;
}

bool ZimSink::add(const QString& name, const QByteArray& bytes, bool compress)
{
    if (!m_writer || !m_error.isEmpty())
        return false;
    try {
        m_writer->creator.addItem(std::make_shared<PageItem>(
            utf8(name), mimeTypeOf(name), std::string(), bytes, fileHints(compress)));
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    } catch (...) { // the search index's own errors are no std::exception
        return fail(kIndexFailure);
    }
    return true;
}

bool ZimSink::addFile(const QString& name, int fd, qint64 offset, qint64 size, bool compress)
{
    if (!m_writer || !m_error.isEmpty())
        return false;
    if (size <= pieceBytes) // as small as a page
        return ExportSink::addFile(name, fd, offset, size, compress);
    QString why;
    auto file = std::make_shared<FileHandle>(FileHandle::duplicate(fd, &why));
    if (!file->isOpen())
        return fail(why);
    try {
        m_writer->creator.addItem(
            std::make_shared<FileItem>(utf8(name), mimeTypeOf(name), std::move(file), offset, size,
                                       fileHints(compress && size <= kCompressedAtMost)));
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    } catch (...) { // the search index's own errors are no std::exception
        return fail(kIndexFailure);
    }
    return true;
}

bool ZimSink::addPage(const QString& name, const QByteArray& bytes, const QString& title,
                      bool front)
{
    if (!m_writer || !m_error.isEmpty())
        return false;
    try {
        m_writer->creator.addItem(std::make_shared<PageItem>(
            utf8(name), "text/html", utf8(title), bytes,
            zim::writer::Hints{{zim::writer::COMPRESS, 1},
                               {zim::writer::FRONT_ARTICLE, front ? 1 : 0}}));
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    } catch (...) { // the search index's own errors are no std::exception
        return fail(kIndexFailure);
    }
    return true;
}

bool ZimSink::commit()
{
    if (!m_writer || !m_error.isEmpty())
        return false;
    const Metadata& m = m_metadata;
    try {
        zim::writer::Creator& c = m_writer->creator;
        c.setMainPath(utf8(m.mainPath));
        c.addMetadata("Title", utf8(m.title));
        c.addMetadata("Description", utf8(m.description));
        c.addMetadata("Language", "rus");
        c.addMetadata("Creator", utf8(m.creator));
        c.addMetadata("Publisher", utf8(m.publisher));
        c.addMetadata("Date", utf8(QDate::currentDate().toString(Qt::ISODate)));
        c.addMetadata("Name", utf8(m.name));
        c.addIllustration(48, std::string(m_illustration.constData(), m_illustration.size()));
        c.finishZimCreation();
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    } catch (...) { // the search index's own errors are no std::exception
        return fail(kIndexFailure);
    }
    m_writer.reset();
    if (cancelled())
        return fail(cancelledMessage());
    // The archive reaches the disk before it takes the target's name.
    const int fd = ::open(QFile::encodeName(m_temp).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced || ::rename(QFile::encodeName(m_temp).constData(),
                            QFile::encodeName(m_target).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    m_temp.clear();
    return true;
}

#include "export/EpubSink.h"

#include "formats/AtomicFile.h"

#include <zip.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// Raw bytes waiting for the compressing thread, at most; beyond it add() waits.
constexpr qsizetype kPendingLimit = 32 << 20;

// One file of the archive: its bytes, deflated (or stored) and set aside in
// the spill file until libzip reads them back, through a source that says
// they are compressed already, so that libzip copies them as they are.
struct Entry {
    QByteArray name;
    QByteArray bytes; // raw until packed
    bool compress = true;
    zip_uint64_t size = 0;
    zip_uint32_t crc = 0;
    zip_int32_t method = ZIP_CM_STORE;
    int spill = -1;
    qint64 at = 0;     // where the packed bytes are in the spill file
    qint64 length = 0; // how many
    qint64 offset = 0; // read so far
    zip_error_t error{};
};

void pack(Entry& e, z_stream& z)
{
    e.size = zip_uint64_t(e.bytes.size());
    e.crc = zip_uint32_t(crc32(crc32(0, nullptr, 0),
                               reinterpret_cast<const Bytef*>(e.bytes.constData()),
                               uInt(e.bytes.size())));
    if (!e.compress || e.bytes.isEmpty())
        return;
    QByteArray out(qsizetype(deflateBound(&z, uLong(e.bytes.size()))), Qt::Uninitialized);
    deflateReset(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.bytes.constData()));
    z.avail_in = uInt(e.bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END || qsizetype(z.total_out) >= e.bytes.size())
        return; // stored: deflating would not make it smaller
    out.truncate(qsizetype(z.total_out));
    e.bytes = std::move(out);
    e.method = ZIP_CM_DEFLATE;
}

zip_int64_t readEntry(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    Entry& e = *static_cast<Entry*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        e.offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 n = std::min<qint64>(qint64(length), e.length - e.offset);
        if (n > 0 && ::pread(e.spill, data, size_t(n), e.at + e.offset) != n) {
            zip_error_set(&e.error, ZIP_ER_READ, errno);
            return -1;
        }
        e.offset += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        st->size = e.size;
        st->comp_size = zip_uint64_t(e.length);
        st->comp_method = zip_uint16_t(e.method);
        st->crc = e.crc;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&e.error, data, length);
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        zip_error_set(&e.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

struct EpubSink::Archive {
    QString temp;
    // The packed files wait on disk, not in memory: a file without a name
    // (nothing of it stays after a kill), in the target's folder.
    int spill = -1;
    qint64 spillEnd = 0;
    int spillError = 0;
    std::deque<Entry> entries; // addresses stay put as entries are added
    std::mutex lock;
    std::condition_variable changed;
    size_t packed = 0; // entries[0, packed) are ready
    qsizetype pending = 0;
    bool stop = false;
    std::thread packer;

    explicit Archive(int spillFile) : spill(spillFile)
    {
        packer = std::thread([this] { run(); });
    }
    ~Archive()
    {
        {
            std::lock_guard<std::mutex> locked(lock);
            stop = true;
        }
        changed.notify_all();
        packer.join();
        if (spill >= 0)
            ::close(spill);
    }

    void run()
    {
        z_stream z{};
        deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        std::unique_lock<std::mutex> locked(lock);
        for (;;) {
            changed.wait(locked, [this] { return stop || packed < entries.size(); });
            if (stop)
                break;
            Entry& e = entries[packed];
            const qsizetype raw = e.bytes.size();
            locked.unlock();
            pack(e, z);
            if (::pwrite(spill, e.bytes.constData(), size_t(e.bytes.size()), spillEnd) !=
                e.bytes.size()) {
                locked.lock();
                spillError = errno ? errno : ENOSPC;
                locked.unlock();
            }
            e.spill = spill;
            e.at = spillEnd;
            e.length = e.bytes.size();
            spillEnd += e.length;
            e.bytes = QByteArray();
            locked.lock();
            ++packed;
            pending -= raw;
            changed.notify_all();
        }
        deflateEnd(&z);
    }
};

EpubSink::EpubSink(QString target) : m_target(std::move(target)) {}

EpubSink::~EpubSink()
{
    if (m_archive && !m_archive->temp.isEmpty())
        QFile::remove(m_archive->temp);
}

bool EpubSink::fail(const QString& reason)
{
    if (m_error.isEmpty())
        m_error = AtomicFile::failureMessage(m_target, reason);
    return false;
}

bool EpubSink::open()
{
    QString target;
    if (const QString why = AtomicFile::refusal(m_target, &target); !why.isEmpty())
        return fail(why);
    m_target = target;
    const QByteArray folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
    int spill = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (spill < 0) // a file system without unnamed files
        spill = ::open(QFile::encodeName(QDir::tempPath()).constData(),
                       O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (spill < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    m_archive = std::make_unique<Archive>(spill);
    return true;
}

bool EpubSink::add(const QString& name, const QByteArray& bytes, bool compress)
{
    if (!m_archive || !m_error.isEmpty())
        return false;
    Archive& a = *m_archive;
    std::unique_lock<std::mutex> locked(a.lock);
    a.changed.wait(locked, [&a] { return a.pending < kPendingLimit; });
    Entry& e = a.entries.emplace_back();
    e.name = name.toUtf8();
    e.bytes = bytes;
    e.compress = compress;
    zip_error_init(&e.error);
    a.pending += bytes.size();
    a.changed.notify_all();
    return true;
}

bool EpubSink::commit()
{
    if (!m_archive || !m_error.isEmpty())
        return false;
    Archive& a = *m_archive;
    {
        std::unique_lock<std::mutex> locked(a.lock);
        a.changed.wait(locked, [&a] { return a.packed == a.entries.size(); });
        if (a.spillError)
            return fail(QString::fromLocal8Bit(std::strerror(a.spillError)));
    }
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
    a.temp = m_target + QStringLiteral(".orvanta-%1-%2.tmp").arg(qint64(::getpid())).arg(tag);

    // libzip writes the archive to "<temp>.XXXXXX" and renames it to temp at close.
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(a.temp).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        a.temp.clear();
        return fail(why);
    }
    for (Entry& e : a.entries) {
        zip_source_t* source = zip_source_function(zip, readEntry, &e);
        const zip_int64_t index =
            source ? zip_file_add(zip, e.name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            const QString why = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            return fail(why);
        }
        zip_set_file_compression(zip, zip_uint64_t(index), e.method, 0);
    }
    if (zip_close(zip) < 0) {
        const QString why = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        return fail(why);
    }
    // The archive reaches the disk before it takes the target's name.
    const QByteArray temp = QFile::encodeName(a.temp);
    const int fd = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int err = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        return fail(QString::fromLocal8Bit(std::strerror(err)));
    if (cancelled())
        return fail(cancelledMessage());
    if (::rename(temp.constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    a.temp.clear();
    m_archive.reset();
    return true;
}

/*
 * Builds a ZIP archive with libzip while a second thread deflates each added entry with raw zlib
 * and appends the packed bytes to an unnamed spill file, so memory holds only entries not yet
 * packed. add() and addFile() queue entries under the Archive's mutex and wait while too many raw
 * bytes are pending. The packer takes the entries in order, records where each one's packed bytes
 * lie, with its CRC and method, and lowers the pending count. commit() waits until every entry is
 * packed, then hands each one to libzip through readEntry, writes under a random temporary name
 * beside the target, fsyncs it and renames it over the target. open() must come first; fail()
 * keeps the first error and every later call returns false.
 */
#include "export/EpubSink.h"

#include "export/FileHandle.h"
#include "formats/AtomicFile.h"

#include <zip.h>
#include <zlib.h>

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
    FileHandle file;  // or a range of a file, read by pieces
    // Start of the entry's range in `file`, and its length; used only when `file` is open.
    qint64 fileAt = 0;
    qint64 fileSize = 0;
    qsizetype cost = 0; // what it counts among the pending bytes
    bool compress = true;
    // Uncompressed size and CRC-32 of the raw data, set by pack() or packFile() and reported to
    // libzip on STAT whichever method is kept.
    zip_uint64_t size = 0;
    zip_uint32_t crc = 0;
    // Stays ZIP_CM_STORE unless deflating made the data smaller.
    zip_int32_t method = ZIP_CM_STORE;
    // Descriptor of the spill file, set once the entry is packed; -1 before.
    int spill = -1;
    qint64 at = 0;     // where the packed bytes are in the spill file
    qint64 length = 0; // how many
    qint64 offset = 0; // read so far
    // The last failure of readEntry, handed to libzip on ZIP_SOURCE_ERROR; add() and addFile()
    // initialize it.
    zip_error_t error{};
};

// Takes the CRC and size over the raw bytes first, then deflates the whole buffer in one Z_FINISH
// call and keeps the result only if it is shorter. For example, 1000 bytes that deflate to 1000 or
// more stay as they are, with method STORE.
void pack(Entry& e, z_stream& z)
{
    e.size = zip_uint64_t(e.bytes.size());
    e.crc = zip_uint32_t(crc32(crc32(0, nullptr, 0),
                               reinterpret_cast<const Bytef*>(e.bytes.constData()),
                               uInt(e.bytes.size())));
    // An empty entry keeps size 0, the CRC of no bytes and method STORE.
    if (!e.compress || e.bytes.isEmpty())
        return;
    // deflateBound leaves room for the worst case, so one Z_FINISH call should end the stream; if
    // it does not, the entry is stored.
    QByteArray out(qsizetype(deflateBound(&z, uLong(e.bytes.size()))), Qt::Uninitialized);
    // One z_stream serves every entry, so it is reset before each.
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

// Packs a file entry by pieces straight into the spill file at `at`:
// deflated while that makes it smaller, else copied as it is. The length
// packed, or -1 with the reason.
qint64 packFile(Entry& e, z_stream& z, int spill, qint64 at, QString* why)
{
    QByteArray piece;
    // Room for one piece's worst case; each deflate call drains into it, and its bytes go straight
    // to the spill file.
    QByteArray out(qsizetype(deflateBound(&z, uLong(ExportSink::pieceBytes))), Qt::Uninitialized);
    uLong crc = crc32(0, nullptr, 0);
    deflateReset(&z);
    // An empty file is never deflated and ends up stored with length 0.
    bool deflating = e.compress && e.fileSize > 0;
    qint64 done = 0, packed = 0;
    while (done < e.fileSize) {
        const qint64 n = std::min(ExportSink::pieceBytes, e.fileSize - done);
        if (!FileHandle::read(e.file.fd(), e.fileAt + done, n, &piece, why))
            return -1;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.constData()), uInt(n));
        done += n;
        z.next_in = reinterpret_cast<Bytef*>(piece.data());
        z.avail_in = uInt(n);
        // Drains deflate until this piece's input is used up with output room to spare, or until
        // the stream ends; Z_FINISH is asked for only with the last piece.
        while (deflating) {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = uInt(out.size());
            const int status = deflate(&z, done == e.fileSize ? Z_FINISH : Z_NO_FLUSH);
            const qint64 made = out.size() - qint64(z.avail_out);
            if (made > 0 && ::pwrite(spill, out.constData(), size_t(made), at + packed) != made) {
                *why = QString::fromLocal8Bit(std::strerror(errno ? errno : ENOSPC));
                return -1;
            }
            packed += made;
            // Deflating is given up once the packed length reaches the whole file's size or zlib
            // reports a stream error. Reading still goes on for the CRC, and the plain copy below
            // starts at the same `at`, over the bytes already written. For example, a 3 MB file
            // whose output passes 3 MB midway ends stored, with length 3 MB.
            deflating = status != Z_STREAM_ERROR && packed < e.fileSize;
            // All input taken with output room left means zlib has nothing more for this piece.
            if (status == Z_STREAM_END || (z.avail_in == 0 && z.avail_out > 0))
                break;
        }
    }
    // The CRC and size always describe the raw file, however it was packed.
    e.crc = zip_uint32_t(crc);
    e.size = zip_uint64_t(e.fileSize);
    if (deflating) {
        e.method = ZIP_CM_DEFLATE;
        return packed;
    }
    // Stored: deflating would not make it smaller.
    if (!FileHandle::copy(e.file.fd(), e.fileAt, e.fileSize, spill, at, why))
        return -1;
    return e.fileSize;
}

// The libzip source for one Entry. Reads come from the spill file by pread at at + offset. STAT
// declares the size, compressed size, method and CRC, so libzip takes the bytes as already in that
// method.
zip_int64_t readEntry(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    Entry& e = *static_cast<Entry*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Each open restarts from the first packed byte.
        e.offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Never reads past the packed length; at the end n is 0, and returning 0 tells libzip that
        // the data is done.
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
        // Seeking and any other command are not offered; they fall to the default and fail with
        // ZIP_ER_OPNOTSUPP.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        zip_error_set(&e.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

// Shared by the caller's thread and the packer thread. The mutex guards the growth of entries,
// packed, pending, stop and spillFailure; only the packer uses spillEnd and the entry it is
// packing.
struct EpubSink::Archive {
    QString temp;
    // The packed files wait on disk, not in memory: a file without a name
    // (nothing of it stays after a kill), in the target's folder.
    FileHandle spill;
    // The next free offset in the spill file; entries lie back to back, in the order they were
    // packed.
    qint64 spillEnd = 0;
    // The packer's first write or read failure; commit() reports it.
    QString spillFailure;
    std::deque<Entry> entries; // addresses stay put as entries are added
    std::mutex lock;
    std::condition_variable changed;
    size_t packed = 0; // entries[0, packed) are ready
    // The sum of the costs of entries not yet packed; add() and addFile() wait while it is at or
    // above kPendingLimit.
    qsizetype pending = 0;
    bool stop = false;
    std::thread packer;

    explicit Archive(FileHandle spillFile) : spill(std::move(spillFile))
    {
        // The thread starts in the body, after every member has been initialized, since run() uses
        // them at once.
        packer = std::thread([this] { run(); });
    }
    // Setting stop makes the packer leave its loop even with entries unpacked; join waits for the
    // entry in progress to end.
    ~Archive()
    {
        {
            std::lock_guard<std::mutex> locked(lock);
            stop = true;
        }
        changed.notify_all();
        packer.join();
    }

    void run()
    {
        z_stream z{};
        // Negative window bits give a bare deflate stream without a zlib header, which is the form
        // a ZIP entry holds.
        deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        std::unique_lock<std::mutex> locked(lock);
        for (;;) {
            changed.wait(locked, [this] { return stop || packed < entries.size(); });
            if (stop)
                break;
            Entry& e = entries[packed];
            // The lock is dropped while packing so that add() can queue more; the reference stays
            // valid because a deque keeps its elements' addresses as it grows at the back.
            locked.unlock();
            QString why;
            qint64 length = -1;
            if (e.file.isOpen()) {
                length = packFile(e, z, spill.fd(), spillEnd, &why);
                // The duplicated descriptor is closed as soon as its entry is packed.
                e.file.reset();
            } else {
                pack(e, z);
                length = e.bytes.size();
                if (::pwrite(spill.fd(), e.bytes.constData(), size_t(length), spillEnd) != length)
                    why = QString::fromLocal8Bit(std::strerror(errno ? errno : ENOSPC));
                e.bytes = QByteArray();
            }
            // Only the first failure is kept. The entry is still counted as packed, so commit()
            // does not wait forever, and commit() then reports the failure.
            if (!why.isEmpty()) {
                locked.lock();
                if (spillFailure.isEmpty())
                    spillFailure = why;
                locked.unlock();
            }
            e.spill = spill.fd();
            e.at = spillEnd;
            // A failed entry takes 0 bytes, so the entries after it still get their own offsets.
            e.length = std::max<qint64>(length, 0);
            spillEnd += e.length;
            locked.lock();
            ++packed;
            // Lowering pending and notifying wakes both an add() waiting for room and commit()
            // waiting for packed to reach entries.size().
            pending -= e.cost;
            changed.notify_all();
        }
        deflateEnd(&z);
    }
};

EpubSink::EpubSink(QString target) : m_target(std::move(target)) {}

// Removes the temporary archive if commit() stopped after naming it; a successful commit clears
// temp and resets the archive first.
EpubSink::~EpubSink()
{
    if (m_archive && !m_archive->temp.isEmpty())
        QFile::remove(m_archive->temp);
}

// Keeps only the first failure, in a message built with the target's name, and returns false so
// that callers can return it directly.
bool EpubSink::fail(const QString& reason)
{
    if (m_error.isEmpty())
        m_error = AtomicFile::failureMessage(m_target, reason);
    return false;
}

bool EpubSink::open()
{
    QString target;
    // AtomicFile decides whether the target may be written and gives the path to use, which
    // replaces m_target.
    if (const QString why = AtomicFile::refusal(m_target, &target); !why.isEmpty())
        return fail(why);
    m_target = target;
    QString why;
    FileHandle spill = FileHandle::unnamedIn(scratchFolder(), &why);
    if (!spill.isOpen())
        return fail(why);
    // Making the Archive starts the packer thread.
    m_archive = std::make_unique<Archive>(std::move(spill));
    return true;
}

bool EpubSink::add(const QString& name, const QByteArray& bytes, bool compress)
{
    // Refused before open() and after any failure.
    if (!m_archive || !m_error.isEmpty())
        return false;
    Archive& a = *m_archive;
    std::unique_lock<std::mutex> locked(a.lock);
    // Blocks while the packer is kPendingLimit raw bytes or more behind. Below that, any entry is
    // queued, so pending can pass the limit by one entry: at 31 MB pending, a 10 MB entry is
    // accepted and pending becomes 41 MB.
    a.changed.wait(locked, [&a] { return a.pending < kPendingLimit; });
    Entry& e = a.entries.emplace_back();
    e.name = name.toUtf8();
    e.bytes = bytes;
    e.compress = compress;
    e.cost = bytes.size();
    zip_error_init(&e.error);
    a.pending += e.cost;
    a.changed.notify_all();
    return true;
}

bool EpubSink::addFile(const QString& name, int fd, qint64 offset, qint64 size, bool compress)
{
    if (!m_archive || !m_error.isEmpty())
        return false;
    // Files of at most pieceBytes go through the base class's addFile().
    if (size <= pieceBytes) // as small as a page
        return ExportSink::addFile(name, fd, offset, size, compress);
    QString why;
    // The caller's descriptor is duplicated because the packer reads it later, on its own thread;
    // the copy is closed once packed.
    FileHandle file = FileHandle::duplicate(fd, &why);
    if (!file.isOpen())
        return fail(why);
    Archive& a = *m_archive;
    std::unique_lock<std::mutex> locked(a.lock);
    a.changed.wait(locked, [&a] { return a.pending < kPendingLimit; });
    Entry& e = a.entries.emplace_back();
    e.name = name.toUtf8();
    e.file = std::move(file);
    e.fileAt = offset;
    e.fileSize = size;
    e.compress = compress;
    // Only a piece of it is in memory at a time; the count bounds the
    // descriptors waiting.
    e.cost = pieceBytes;
    zip_error_init(&e.error);
    a.pending += e.cost;
    a.changed.notify_all();
    return true;
}

QString EpubSink::scratchFolder() const
{
    return QFileInfo(m_target).absolutePath();
}

bool EpubSink::commit()
{
    if (!m_archive || !m_error.isEmpty())
        return false;
    Archive& a = *m_archive;
    {
        std::unique_lock<std::mutex> locked(a.lock);
        // Every queued entry must be packed before libzip reads any. After this wait the packer is
        // idle and no longer touches the entries.
        a.changed.wait(locked, [&a] { return a.packed == a.entries.size(); });
        if (!a.spillFailure.isEmpty())
            return fail(a.spillFailure);
    }
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
    // The process id and a six-letter random tag make the temporary name unique beside the target.
    a.temp = m_target + QStringLiteral(".orvanta-%1-%2.tmp").arg(qint64(::getpid())).arg(tag);

    // libzip writes the archive to "<temp>.XXXXXX" and renames it to temp at close.
    int code = 0;
    // ZIP_EXCL makes the open fail if something already has this name.
    zip_t* zip = zip_open(QFile::encodeName(a.temp).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        // Cleared so that the destructor removes nothing this run did not make.
        a.temp.clear();
        return fail(why);
    }
    for (Entry& e : a.entries) {
        // The callback gets a pointer into the deque, which stays valid until m_archive is reset
        // after the archive is closed.
        zip_source_t* source = zip_source_function(zip, readEntry, &e);
        const zip_int64_t index =
            source ? zip_file_add(zip, e.name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A source that zip_file_add refused still belongs to the caller and is freed here;
            // zip_discard then drops the archive without writing it.
            if (source)
                zip_source_free(source);
            const QString why = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            return fail(why);
        }
        // Gives libzip the method the packer chose for the entry.
        zip_set_file_compression(zip, zip_uint64_t(index), e.method, 0);
    }
    // libzip reads every entry through readEntry while closing; after a failed close, zip_discard
    // still has to free the handle.
    if (zip_close(zip) < 0) {
        const QString why = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        return fail(why);
    }
    // The archive reaches the disk before it takes the target's name.
    const QByteArray temp = QFile::encodeName(a.temp);
    const int fd = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    // errno is saved before close() can change it.
    const int err = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        return fail(QString::fromLocal8Bit(std::strerror(err)));
    // Cancellation is checked last, before the target is replaced; the destructor then removes the
    // temporary archive.
    if (cancelled())
        return fail(cancelledMessage());
    // The temporary archive sits in the target's folder, so rename() replaces the target in one
    // step.
    if (::rename(temp.constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    a.temp.clear();
    // Resetting joins the packer thread and releases the spill file.
    m_archive.reset();
    return true;
}

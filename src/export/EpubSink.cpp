#include "export/EpubSink.h"

#include "formats/AtomicFile.h"

#include <zip.h>

#include <QList>

struct EpubSink::Archive {
    zip_source_t* buffer = nullptr; // the whole archive, once closed
    zip_t* zip = nullptr;
    QList<QByteArray> held; // libzip reads the added bytes at close

    ~Archive()
    {
        if (zip)
            zip_discard(zip);
        if (buffer)
            zip_source_free(buffer);
    }
};

EpubSink::EpubSink(QString target) : m_target(std::move(target)) {}

EpubSink::~EpubSink() = default;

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
    auto archive = std::make_unique<Archive>();
    zip_error_t error;
    zip_error_init(&error);
    archive->buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (archive->buffer)
        archive->zip = zip_open_from_source(archive->buffer, ZIP_TRUNCATE, &error);
    if (!archive->zip) {
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return fail(why);
    }
    zip_error_fini(&error);
    zip_source_keep(archive->buffer); // it outlives the archive's close
    m_archive = std::move(archive);
    return true;
}

bool EpubSink::add(const QString& name, const QByteArray& bytes, bool compress)
{
    if (!m_archive || !m_error.isEmpty())
        return false;
    m_archive->held.append(bytes);
    const QByteArray& data = m_archive->held.last();
    zip_source_t* source = zip_source_buffer(m_archive->zip, data.constData(), data.size(), 0);
    if (!source)
        return fail(QString::fromUtf8(zip_strerror(m_archive->zip)));
    const zip_int64_t index =
        zip_file_add(m_archive->zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return fail(QString::fromUtf8(zip_strerror(m_archive->zip)));
    }
    if (zip_set_file_compression(m_archive->zip, zip_uint64_t(index),
                                 compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) < 0)
        return fail(QString::fromUtf8(zip_strerror(m_archive->zip)));
    return true;
}

bool EpubSink::commit()
{
    if (!m_archive || !m_error.isEmpty())
        return false;
    Archive& a = *m_archive;
    if (zip_close(a.zip) < 0)
        return fail(QString::fromUtf8(zip_strerror(a.zip)));
    a.zip = nullptr;
    a.held.clear();

    AtomicFile file(m_target);
    if (!file.open())
        return fail(file.errorString());
    if (zip_source_open(a.buffer) < 0)
        return fail(QString::fromUtf8(zip_error_strerror(zip_source_error(a.buffer))));
    QByteArray piece(1 << 20, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const zip_int64_t n = zip_source_read(a.buffer, piece.data(), zip_uint64_t(piece.size()));
        if (n < 0) {
            ok = fail(QString::fromUtf8(zip_error_strerror(zip_source_error(a.buffer))));
            break;
        }
        if (n == 0)
            break;
        if (!file.write(QByteArrayView(piece.constData(), n))) {
            ok = fail(file.errorString());
            break;
        }
    }
    zip_source_close(a.buffer);
    if (ok && !file.commit())
        ok = fail(file.errorString());
    m_archive.reset();
    return ok;
}

#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

// Where an export puts its files, by name ("EPUB/a1.xhtml"), until commit()
// makes the whole output appear at once under its own name. Without a
// commit nothing of it is left behind. The first failure is kept.
class ExportSink {
public:
    virtual ~ExportSink() = default;
    virtual bool open() = 0;
    // compress false: stored as it is (an EPUB's "mimetype").
    virtual bool add(const QString& name, const QByteArray& bytes, bool compress = true) = 0;
    // A page, with the title by which an archive's search finds it; front
    // pages are the ones that search lists.
    virtual bool addPage(const QString& name, const QByteArray& bytes, const QString& title,
                         bool front)
    {
        Q_UNUSED(title);
        Q_UNUSED(front);
        return add(name, bytes);
    }
    // size bytes of an open file from offset (a book's file, a converted
    // sound or video): read in pieces, never whole, by the real sinks, which
    // take their own descriptor where they read later. The caller's stays
    // its own. This default reads the range and gives it to add().
    virtual bool addFile(const QString& name, int fd, qint64 offset, qint64 size,
                         bool compress = true);
    // The folder where the export keeps files without a name (converted
    // sound and video) until they are added: on the output's file system,
    // known once open() succeeded.
    virtual QString scratchFolder() const = 0;
    // Set from another thread, it makes commit() stop before the output takes
    // its name: what is being finished is removed once the step that cannot
    // be stopped (an archive's last step) returns.
    void setCancel(const std::atomic_bool* cancel) { m_cancel = cancel; }
    virtual bool commit() = 0;
    // "Не удалось записать …", with the system's reason.
    virtual QString errorString() const = 0;
    static QString cancelledMessage() { return QStringLiteral("Экспорт отменён."); }

    // What an addFile() reads at most at once.
    static constexpr qint64 pieceBytes = qint64(1) << 20;

protected:
    bool cancelled() const { return m_cancel && m_cancel->load(); }
    // Keeps the reason for errorString(), unless an earlier one is kept; false.
    virtual bool fail(const QString& reason) = 0;

private:
    const std::atomic_bool* m_cancel = nullptr;
};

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
    // Set from another thread, it makes commit() stop before the output takes
    // its name: what is being finished is removed once the step that cannot
    // be stopped (an archive's last step) returns.
    void setCancel(const std::atomic_bool* cancel) { m_cancel = cancel; }
    virtual bool commit() = 0;
    // "Не удалось записать …", with the system's reason.
    virtual QString errorString() const = 0;
    static QString cancelledMessage() { return QStringLiteral("Экспорт отменён."); }

protected:
    bool cancelled() const { return m_cancel && m_cancel->load(); }

private:
    const std::atomic_bool* m_cancel = nullptr;
};

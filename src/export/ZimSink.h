#pragma once

#include "export/ExportSink.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A ZIM archive through libzim's writer, with the full-text and title
// indexes in Russian. libzim writes the file by its own name, so the archive
// is built under a temporary name beside the target (one that the start's
// clean-up knows) and renamed over it at commit; without a commit the
// temporary files are removed and the target stays as it was.
//   ZimSink zim("/u/fish.zim", metadata);
//   zim.open() && zim.addPage("index.html", page, "Рыбы", true) && zim.commit();
class ZimSink : public ExportSink {
public:
    struct Metadata {
        QString title;
        QString description;
        QString creator;
        QString publisher;
        QString name;       // "orvanta_ru_fish"
        QString mainPath;   // the contents page
        QString uuidSource; // the same book gives the same archive id
    };

    ZimSink(QString target, Metadata metadata);
    ~ZimSink() override;

    bool open() override;
    bool add(const QString& name, const QByteArray& bytes, bool compress = true) override;
    // A file of more than 1 MB is read by pieces as the archive is written,
    // not indexed for search, and compressed only up to 8 MB.
    bool addFile(const QString& name, int fd, qint64 offset, qint64 size,
                 bool compress = true) override;
    bool addPage(const QString& name, const QByteArray& bytes, const QString& title,
                 bool front) override;
    QString scratchFolder() const override;
    bool commit() override;
    QString errorString() const override { return m_error; }
    // A 48x48 PNG for the archive's library, set before commit.
    void setIllustration(const QByteArray& png) { m_illustration = png; }

protected:
    bool fail(const QString& reason) override;

private:
    struct Writer;
    void removeTemporary();

    QString m_target;
    Metadata m_metadata;
    QByteArray m_illustration;
    QString m_temp;
    std::unique_ptr<Writer> m_writer;
    QString m_error;
};

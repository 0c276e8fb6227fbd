#pragma once

#include "export/ExportSink.h"

#include <memory>

// A ZIP archive through libzip, for an EPUB, with the files in the order they
// are added. Each file is deflated on a second thread while the next one is
// made, and only its compressed bytes are kept; libzip writes the archive at
// commit under a temporary name beside the target (one that the start's
// clean-up knows), freeing each file's bytes once written, and the archive
// is synced and renamed over the target: it appears whole or not at all.
//   EpubSink epub("/home/u/fish.epub");
//   epub.open() && epub.add("mimetype", "application/epub+zip", false) && epub.commit();
class EpubSink : public ExportSink {
public:
    explicit EpubSink(QString target);
    ~EpubSink() override;

    bool open() override;
    bool add(const QString& name, const QByteArray& bytes, bool compress = true) override;
    // A file of more than 1 MB is deflated by pieces straight from the file.
    bool addFile(const QString& name, int fd, qint64 offset, qint64 size,
                 bool compress = true) override;
    QString scratchFolder() const override;
    bool commit() override;
    QString errorString() const override { return m_error; }

protected:
    bool fail(const QString& reason) override;

private:
    struct Archive;

    QString m_target;
    std::unique_ptr<Archive> m_archive;
    QString m_error;
};

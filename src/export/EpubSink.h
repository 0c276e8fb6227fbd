#pragma once

#include "export/ExportSink.h"

#include <memory>

// A ZIP archive through libzip, for an EPUB: built in memory in the order
// the files are added, then written through AtomicFile, so that the target
// appears whole at commit or stays as it was.
//   EpubSink epub("/home/u/fish.epub");
//   epub.open() && epub.add("mimetype", "application/epub+zip", false) && epub.commit();
class EpubSink : public ExportSink {
public:
    explicit EpubSink(QString target);
    ~EpubSink() override;

    bool open() override;
    bool add(const QString& name, const QByteArray& bytes, bool compress = true) override;
    bool commit() override;
    QString errorString() const override { return m_error; }

private:
    struct Archive;
    bool fail(const QString& reason);

    QString m_target;
    std::unique_ptr<Archive> m_archive;
    QString m_error;
};

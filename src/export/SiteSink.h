#pragma once

#include "export/ExportSink.h"

#include <QFile>

// A folder of files: built under a temporary name beside the target
// ("site.orvanta-412-Xk3pQ9.tmp", a name that the start's clean-up knows)
// and renamed at commit. An existing target is replaced only when it is
// empty or an earlier export (it holds index.html); anything else is refused,
// so that no folder of the user's is ever removed.
//   SiteSink site("/home/u/fish-site");
//   site.open() && site.add("index.html", page) && site.commit();
class SiteSink : public ExportSink {
public:
    explicit SiteSink(QString target);

    // Where a site goes in a folder that the user chose: the folder itself
    // when it is empty, else a new folder in it named after the book
    // ("fish", else "fish-2", ...), so that no file already there is touched.
    //   SiteSink::targetIn("/u/sites", "fish") // "/u/sites/fish"
    static QString targetIn(const QString& chosen, const QString& bookName);
    ~SiteSink() override;

    bool open() override;
    bool add(const QString& name, const QByteArray& bytes, bool compress = true) override;
    // Copied by range, in the kernel where it can.
    bool addFile(const QString& name, int fd, qint64 offset, qint64 size,
                 bool compress = true) override;
    // The temporary folder: its files without a name never appear in the site.
    QString scratchFolder() const override { return m_temp; }
    bool commit() override;
    QString errorString() const override { return m_error; }

protected:
    bool fail(const QString& reason) override { return fail(m_target, reason); }

private:
    bool fail(const QString& path, const QString& reason);
    // A new file of the site, opened for writing, its folder made.
    bool create(const QString& name, QFile* file);
    QString temporaryName() const;

    QString m_target;
    QString m_temp;
    QString m_error;
};

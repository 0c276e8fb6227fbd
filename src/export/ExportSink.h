#pragma once

#include <QByteArray>
#include <QString>

// Where an export puts its files, by name ("EPUB/a1.xhtml"), until commit()
// makes the whole output appear at once under its own name. Without a
// commit nothing of it is left behind. The first failure is kept.
class ExportSink {
public:
    virtual ~ExportSink() = default;
    virtual bool open() = 0;
    // compress false: stored as it is (an EPUB's "mimetype").
    virtual bool add(const QString& name, const QByteArray& bytes, bool compress = true) = 0;
    virtual bool commit() = 0;
    // "Не удалось записать …", with the system's reason.
    virtual QString errorString() const = 0;
};

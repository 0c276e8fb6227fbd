#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The files that exported pages show or link to, each under one name of the
// output ("media/pike.png"): ASCII, unique without regard to case, the same
// for every page that names the same file. A BMP picture that Qt can read
// is converted to PNG; JPG and GIF pictures and documents are included as
// they are; sound becomes MP3 and video WebM (MediaConversion), or, where
// that fails, is included as it is with the reason kept as a problem.
//   ExportResources r;
//   QString name = r.add("/b/media/pike.bmp", ExportResources::Picture); // "media/pike.png"
//   QByteArray bytes; QString why;
//   r.load(r.all()[0], &bytes, &why);
class ExportResources {
public:
    enum Kind { Picture, Audio, Video, Document };
    struct Resource {
        QString source; // the book's file, a real path
        QString name;   // the output name, relative to the pages
        QString mediaType;
        Kind kind = Picture;
        bool converted = false; // BMP to PNG
        bool shown = true;      // a picture that no reader shows is only linked
        bool linked = false;    // some page links to the file itself
        QByteArray transcoded;  // the MP3 or WebM of sound or video
        QString problem;        // why sound or video stays as it is
    };

    // The output name of a file (the one it already has when added before).
    QString add(const QString& source, Kind kind);
    void markLinked(const QString& source);
    const Resource* find(const QString& source) const;
    const QList<Resource>& all() const { return m_all; }

    // Sound and video converted by add().
    int transcodedCount() const { return m_transcoded; }

    // The bytes to write: the PNG of a converted picture, the MP3 or WebM
    // of sound or video, else the file.
    // False, with the reason, when the file cannot be read or converted.
    static bool load(const Resource& resource, QByteArray* bytes, QString* why);

    // Files larger than this are not read (a book's media file never is).
    static constexpr qint64 maxFileBytes = qint64(1) << 30;

private:
    QString uniqueName(const QString& wanted);

    QList<Resource> m_all;
    QHash<QString, qsizetype> m_bySource;
    QHash<QString, bool> m_takenFolded;
    int m_transcoded = 0;
};

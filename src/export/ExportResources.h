#pragma once

#include "export/FileHandle.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The files that exported pages show or link to, each under one name of the
// output ("media/pike.png"): ASCII, unique without regard to case, the same
// for every page that names the same file. A BMP picture that Qt can read
// is converted to PNG; JPG and GIF pictures and documents are included as
// they are; sound becomes MP3 and video WebM (MediaConversion), or, where
// that fails, is included as it is with the reason kept as a problem. The
// converted files wait on disk, in one file without a name in the scratch
// folder, never in memory; what is written is given as a range of a file,
// but for a converted picture, whose bytes are made here.
//   ExportResources r;
//   r.setScratchFolder(sink.scratchFolder());
//   QString name = r.add("/b/media/bell.wav", ExportResources::Audio); // "media/bell.mp3"
//   ExportResources::Range range; QString why;
//   if (r.open(r.all()[0], &range, &why)) sink.addFile(name, range.fd, range.offset, range.size);
class ExportResources {
public:
    enum Kind { Picture, Audio, Video, Document };
    struct Resource {
        QString source; // the book's file, a real path
        QString name;   // the output name, relative to the pages
        QString mediaType;
        Kind kind = Picture;
        bool converted = false;  // BMP to PNG
        bool shown = true;       // a picture that no reader shows is only linked
        bool linked = false;     // some page links to the file itself
        bool transcoded = false; // sound or video to MP3 or WebM
        qint64 transcodedAt = 0; // where that is in the scratch file
        qint64 transcodedSize = 0;
        QString problem; // why sound or video stays as it is
    };
    // Where the bytes of a resource are: size bytes of fd from offset; own
    // holds the descriptor of a book's file while the range is used.
    struct Range {
        int fd = -1;
        qint64 offset = 0;
        qint64 size = 0;
        FileHandle own;
    };

    ExportResources() = default;
    ExportResources(const ExportResources&) = delete;
    ExportResources& operator=(const ExportResources&) = delete;

    // Where converted sound and video wait (the system's temporary folder
    // until it is set): on the output's file system.
    void setScratchFolder(const QString& folder) { m_scratchFolder = folder; }

    // The output name of a file (the one it already has when added before).
    QString add(const QString& source, Kind kind);
    void markLinked(const QString& source);
    const Resource* find(const QString& source) const;
    const QList<Resource>& all() const { return m_all; }

    // Sound and video converted by add().
    int transcodedCount() const { return m_transcoded; }

    // The bytes of a picture: the PNG of a converted one, else the file.
    // False, with the reason, when the file cannot be read or converted.
    static bool load(const Resource& resource, QByteArray* bytes, QString* why);
    // The range to write of all but a converted picture: the MP3 or WebM
    // of sound or video, else the book's file. False, with the reason, when
    // the file cannot be read.
    bool open(const Resource& resource, Range* range, QString* why) const;
    // Whether deflating the file may make it smaller: not for pictures,
    // MP3 or WebM, which are compressed already.
    static bool compressible(const Resource& resource);

    // Files larger than this are not read (a book's media file never is).
    static constexpr qint64 maxFileBytes = qint64(1) << 30;

private:
    QString uniqueName(const QString& wanted);
    bool transcode(Resource* r, QString* why);

    QList<Resource> m_all;
    QHash<QString, qsizetype> m_bySource;
    QHash<QString, bool> m_takenFolded;
    int m_transcoded = 0;
    QString m_scratchFolder;
    FileHandle m_scratch; // the converted files, one after another
    qint64 m_scratchEnd = 0;
};

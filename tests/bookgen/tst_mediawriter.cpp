/*
 * Checks MediaWriter's GIF, WAV and MJPEG AVI encoders, either by decoding their output with Qt's
 * image readers or by walking the bytes by hand. GIF rows compare every pixel, or only the size
 * for images the encoder may alter. The WAV and AVI tests read header fields at fixed offsets with
 * u32At. The AVI test splits the RIFF structure into chunks to check that the header, frame list
 * and index agree.
 */
#include "bookgen/MediaWriter.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTest>
#include <QtEndian>

namespace {

quint32 u32At(const QByteArray& b, qsizetype at)
{
    // RIFF sizes and the WAV and AVI header fields are little-endian 32-bit values.
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Noise defeats the string table, so the LZW coder must clear and restart.
QImage noise(int w, int h, int colours)
{
    QImage img(w, h, QImage::Format_RGB32);
    // A fixed seed and a linear congruential step make every call give the same picture; the upper
    // bits of the state pick the colour index.
    quint32 s = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1103515245u + 12345u;
            const int v = int((s >> 16) % quint32(colours));
            img.setPixel(x, y, qRgb(v * 37 % 256, v * 91 % 256, v * 13 % 256));
        }
    return img;
}

QImage drawing()
{
    QImage img(97, 61, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setBrush(Qt::darkGreen);
    p.drawEllipse(10, 10, 60, 30);
    p.fillRect(70, 5, 20, 50, Qt::blue);
    return img;
}

// One RIFF chunk as found while walking a list.
struct Chunk {
    // Four-byte tag, offset of the payload just past the 8-byte header, and payload size read from
    // that header.
    QByteArray id;
    qsizetype data;
    quint32 size;
};

QList<Chunk> chunks(const QByteArray& b, qsizetype from, qsizetype to)
{
    QList<Chunk> out;
    // Stops once fewer than eight bytes are left for a header.
    while (from + 8 <= to) {
        Chunk c{b.mid(from, 4), from + 8, u32At(b, from + 4)};
        out.append(c);
        // An odd-sized payload is followed by a pad byte, so a 5-byte payload moves on by 6.
        from = c.data + c.size + (c.size % 2);
    }
    return out;
}

} // namespace

class TestMediaWriter : public QObject {
    Q_OBJECT
private slots:
    void gifReadsBack_data();
    void gifReadsBack();
    void gifKeepsTransparency();
    void wavHeaderMatchesLength();
    void aviHasConsistentStructure();
};

void TestMediaWriter::gifReadsBack_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("exact");
    QTest::newRow("two colours") << QImage(QSize(5, 3), QImage::Format_Mono) << true;
    // Only the size is checked for this row and the dithered one.
    QTest::newRow("drawing") << drawing() << false;
    QTest::newRow("noise 256 colours") << noise(300, 200, 256) << true;
    QTest::newRow("noise 3 colours") << noise(257, 129, 3) << true;
    QTest::newRow("photo-like, dithered") << noise(64, 64, 5000) << false;
}

void TestMediaWriter::gifReadsBack()
{
    QFETCH(QImage, image);
    QFETCH(bool, exact);
    // A new QImage holds undefined bits, so the mono image is cleared and one pixel set.
    if (image.format() == QImage::Format_Mono) {
        image.fill(0);
        image.setPixel(2, 1, 1);
    }
    const QByteArray bytes = MediaWriter::gif(image);
    QVERIFY(bytes.startsWith("GIF89a"));
    QVERIFY(bytes.endsWith(';'));
    QBuffer buf;
    buf.setData(bytes);
    QImageReader reader(&buf, "gif");
    const QImage back = reader.read();
    QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(back.size(), image.size());
    if (!exact)
        return;
    const QImage want = image.convertToFormat(QImage::Format_RGB32);
    const QImage got = back.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            QCOMPARE(got.pixel(x, y), want.pixel(x, y));
}

void TestMediaWriter::gifKeepsTransparency()
{
    QImage img(20, 10, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // One opaque pixel on a fully transparent field: transparency must survive and the opaque
    // colour must come back exact.
    img.setPixel(3, 4, qRgb(200, 10, 10));
    const QImage back = QImage::fromData(MediaWriter::gif(img), "GIF");
    QVERIFY(!back.isNull());
    QCOMPARE(qAlpha(back.pixel(0, 0)), 0);
    QCOMPARE(back.pixel(3, 4), qRgb(200, 10, 10));
}

void TestMediaWriter::wavHeaderMatchesLength()
{
    // 1500 ms at 22050 Hz is 33075 samples, or 66150 bytes of 16-bit mono, which is 22050 times 3.
    const QByteArray w = MediaWriter::wav(1500, 22050);
    QCOMPARE(w.left(4), QByteArray("RIFF"));
    QCOMPARE(w.mid(8, 8), QByteArray("WAVEfmt "));
    // The RIFF size leaves out the first eight bytes; format tag, channels, sample rate and bits
    // per sample follow at 20, 22, 24 and 34.
    QCOMPARE(u32At(w, 4), quint32(w.size() - 8));
    QCOMPARE(qFromLittleEndian<quint16>(w.constData() + 20), quint16(1)); // PCM
    QCOMPARE(qFromLittleEndian<quint16>(w.constData() + 22), quint16(1)); // mono
    QCOMPARE(u32At(w, 24), 22050u);
    QCOMPARE(qFromLittleEndian<quint16>(w.constData() + 34), quint16(16));
    QCOMPARE(w.mid(36, 4), QByteArray("data"));
    const quint32 data = u32At(w, 40);
    QCOMPARE(data, quint32(22050 * 3)); // 1.5 s of 2-byte samples
    QCOMPARE(qsizetype(44 + data), w.size());
    // Not silence.
    qint16 loudest = 0;
    for (qsizetype i = 44; i < w.size(); i += 2)
        loudest = std::max<qint16>(loudest, qAbs(qFromLittleEndian<qint16>(w.constData() + i)));
    QVERIFY(loudest > 10000);
}

void TestMediaWriter::aviHasConsistentStructure()
{
    const int frames = 7;
    // Ten frames a second gives 100000 microseconds per frame; each frame's red level is 30 times
    // its index so frames can be told apart after decoding.
    const QByteArray avi = MediaWriter::mjpegAvi(160, 120, frames, 10, [](int i) {
        QImage img(80, 60, QImage::Format_RGB32); // scaled up by the writer
        img.fill(QColor(i * 30, 100, 200));
        return img;
    });
    QCOMPARE(avi.left(4), QByteArray("RIFF"));
    QCOMPARE(qsizetype(u32At(avi, 4)) + 8, avi.size());
    QCOMPARE(avi.mid(8, 4), QByteArray("AVI "));

    // Top-level chunks begin after the 12-byte "RIFF", size, "AVI " header.
    const QList<Chunk> top = chunks(avi, 12, avi.size());
    QCOMPARE(top.size(), 3);
    QCOMPARE(top[0].id, QByteArray("LIST"));
    QCOMPARE(avi.mid(top[0].data, 4), QByteArray("hdrl"));
    QCOMPARE(avi.mid(top[1].data, 4), QByteArray("movi"));
    QCOMPARE(top[2].id, QByteArray("idx1"));

    // A LIST payload opens with its four-byte list type, so the walk inside starts four bytes in.
    const QList<Chunk> hdrl = chunks(avi, top[0].data + 4, top[0].data + top[0].size);
    QCOMPARE(hdrl.size(), 2);
    QCOMPARE(hdrl[0].id, QByteArray("avih"));
    QCOMPARE(hdrl[0].size, 56u);
    QCOMPARE(u32At(avi, hdrl[0].data), 100000u); // microseconds per frame
    QCOMPARE(u32At(avi, hdrl[0].data + 16), quint32(frames));
    QCOMPARE(u32At(avi, hdrl[0].data + 32), 160u);
    QCOMPARE(u32At(avi, hdrl[0].data + 36), 120u);
    QCOMPARE(avi.mid(hdrl[1].data, 4), QByteArray("strl"));
    const QList<Chunk> strl = chunks(avi, hdrl[1].data + 4, hdrl[1].data + hdrl[1].size);
    QCOMPARE(strl.size(), 2);
    QCOMPARE(strl[0].id, QByteArray("strh"));
    QCOMPARE(strl[0].size, 56u);
    // Stream type, then handler, fill the first eight bytes of the stream header; offset 32 holds
    // the frame count.
    QCOMPARE(avi.mid(strl[0].data, 8), QByteArray("vidsMJPG"));
    QCOMPARE(u32At(avi, strl[0].data + 32), quint32(frames));
    QCOMPARE(strl[1].id, QByteArray("strf"));
    QCOMPARE(strl[1].size, 40u);
    QCOMPARE(avi.mid(strl[1].data + 16, 4), QByteArray("MJPG"));

    const qsizetype moviType = top[1].data;
    const QList<Chunk> movi = chunks(avi, moviType + 4, top[1].data + top[1].size);
    QCOMPARE(movi.size(), frames);
    // Each idx1 entry is 16 bytes: tag, flags, offset and size.
    QCOMPARE(top[2].size, quint32(16 * frames));
    for (int i = 0; i < frames; ++i) {
        // The first frame's chunk header lies 4 bytes past "movi", so its recorded offset is 4.
        const qsizetype entry = top[2].data + 16 * i;
        QCOMPARE(avi.mid(entry, 4), QByteArray("00dc"));
        QCOMPARE(movi[i].id, QByteArray("00dc"));
        // Offsets count from the list type "movi".
        QCOMPARE(qsizetype(u32At(avi, entry + 8)), movi[i].data - 8 - moviType);
        QCOMPARE(u32At(avi, entry + 12), movi[i].size);
        const QImage frame = QImage::fromData(avi.mid(movi[i].data, movi[i].size), "JPG");
        QCOMPARE(frame.size(), QSize(160, 120));
        // JPEG is lossy, so the red level only has to come within 8 of i * 30.
        QVERIFY(qAbs(qRed(frame.pixel(80, 60)) - i * 30) < 8);
    }
}

QTEST_MAIN(TestMediaWriter)
#include "tst_mediawriter.moc"

/*
 * Builds media files entirely in memory: WAV sound, MJPEG AVI video, GIF, BMP and JPEG images. The
 * small Riff class assembles the little-endian RIFF structure for both the WAV and the AVI. For an
 * AVI, each frame is encoded to JPEG first, so the header can state the largest frame size before
 * the chunks are written. A GIF takes a longer path: toIndexed turns the image into a palette of
 * at most 256 entries, with one entry set aside for transparency. writeLzw then compresses the
 * indices through LzwTable and GifCodeWriter, which cuts the output into GIF sub-blocks. BMP and
 * JPEG use Qt's own image writers.
 */
#include "bookgen/MediaWriter.h"

#include <QBuffer>
#include <QHash>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Little-endian chunk writer for RIFF files.
class Riff {
public:
    // Appends exactly four bytes, so every id passed here is a four-character literal such as
    // "RIFF" or "00dc".
    void fourcc(const char* id) { m_data.append(id, 4); }
    void u16(quint16 v)
    {
        const quint16 le = qToLittleEndian(v);
        m_data.append(reinterpret_cast<const char*>(&le), 2);
    }
    void u32(quint32 v)
    {
        const quint32 le = qToLittleEndian(v);
        m_data.append(reinterpret_cast<const char*>(&le), 4);
    }
    void bytes(const QByteArray& b) { m_data.append(b); }

    // Returns the offset of the chunk's id; endChunk() fills in its size.
    qsizetype beginChunk(const char* id)
    {
        // Writes the id and a zero size placeholder. The caller keeps the returned offset and
        // passes it to endChunk once the body is written; nested chunks must be ended innermost
        // first.
        const qsizetype at = m_data.size();
        fourcc(id);
        u32(0);
        return at;
    }
    qsizetype beginList(const char* listType)
    {
        // The list type follows the LIST header, so it counts as part of the list's body and its
        // size.
        const qsizetype at = beginChunk("LIST");
        fourcc(listType);
        return at;
    }
    void endChunk(qsizetype at)
    {
        // The size excludes the 8-byte id and size header, and any pad byte. For example, a chunk
        // at offset 100 with a 5-byte body gets size 5 at bytes 104..107, then one zero pad byte
        // so the next chunk starts on an even offset.
        const quint32 size = quint32(m_data.size() - at - 8);
        qToLittleEndian(size, m_data.data() + at + 4);
        if (size % 2)
            m_data.append('\0');
    }
    qsizetype size() const { return m_data.size(); }
    // Moves the buffer out and leaves the writer empty, so it is the last call on a Riff.
    QByteArray take() { return std::move(m_data); }

private:
    QByteArray m_data;
};

// Writes through a QBuffer using Qt's image writer for the format; a quality of -1 leaves that
// writer's default.
QByteArray encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return out;
}

// A float drifting across rippling water: the default animation.
QImage defaultFrame(int width, int height, int index, int frameCount)
{
    QImage img(width, height, QImage::Format_RGB32);
    // t runs from 0 on the first frame to 1 on the last; a single frame uses 0, which avoids
    // dividing by zero.
    const double t = frameCount > 1 ? double(index) / (frameCount - 1) : 0.0;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(70, 120, 170));
    sky.setColorAt(1, QColor(20, 60, 90));
    p.fillRect(img.rect(), sky);
    // The float crosses from 15% to 85% of the width. t*6π gives three full bobs of 4% of the
    // height along the way.
    const double x = width * (0.15 + 0.7 * t);
    const double y = height * 0.55 + std::sin(t * 6 * std::numbers::pi) * height * 0.04;
    p.setPen(QPen(QColor(200, 230, 255, 120), 1.5));
    for (int r = 1; r <= 3; ++r) {
        // The three ripple ellipses widen with r and pulse with the frame index, each with its own
        // phase.
        const double w = width * 0.05 * r * (1 + 0.3 * std::sin(index * 0.7 + r));
        p.drawEllipse(QPointF(x, y + 4), w, w / 4);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 30));
    p.drawEllipse(QPointF(x, y - height * 0.06), width * 0.02, height * 0.06);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x, y), width * 0.025, height * 0.03);
    return img;
}

// --- GIF -----------------------------------------------------------------

struct IndexedImage {
    // pixels holds one palette index per pixel, row by row; transparent is -1 when no index is set
    // aside for clear pixels.
    int width = 0;
    int height = 0;
    std::vector<quint8> pixels;
    QList<QRgb> palette;
    int transparent = -1;
};

bool isClear(QRgb c)
{
    return qAlpha(c) == 0;
}

// Exact palette when the image has few enough colours.
bool indexExactly(const QImage& src, bool hasClear, IndexedImage* out)
{
    // One palette slot is kept free when the image has clear pixels, because toIndexed appends the
    // transparent entry after the colours.
    const int limit = hasClear ? 255 : 256;
    QHash<QRgb, int> index;
    out->pixels.resize(size_t(src.width()) * src.height());
    size_t i = 0;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x, ++i) {
            if (isClear(line[x]))
                continue;
            // Alpha is forced to opaque, so pixels that differ only in partial alpha share one
            // palette entry.
            const QRgb c = line[x] | 0xFF000000u;
            auto it = index.constFind(c);
            if (it == index.constEnd()) {
                // Stops at the first colour beyond the limit. The partial palette and pixels left
                // here are replaced: indexWithCube clears the palette and rewrites every non-clear
                // pixel.
                if (index.size() == limit)
                    return false;
                it = index.insert(c, int(out->palette.size()));
                out->palette.append(c);
            }
            out->pixels[i] = quint8(*it);
        }
    }
    return true;
}

// A fixed 6 x 7 x 6 colour cube with Floyd-Steinberg error diffusion.
void indexWithCube(const QImage& src, IndexedImage* out)
{
    // 6*7*6 = 252 colours, leaving room for the transparent entry. Red and blue levels are 0, 51,
    // ... 255; green levels are 0, 42, 85, ... 255.
    constexpr int R = 6, G = 7, B = 6;
    out->palette.clear();
    for (int r = 0; r < R; ++r)
        for (int g = 0; g < G; ++g)
            for (int b = 0; b < B; ++b)
                out->palette.append(qRgb(r * 255 / (R - 1), g * 255 / (G - 1), b * 255 / (B - 1)));
    const int w = src.width();
    // Error rows for the current and next line, each with one spare pixel at both ends, so writes
    // to x-1 and x+1 need no bounds checks. Pixel x lives at (x+1)*3.
    std::vector<float> err(size_t(w + 2) * 3 * 2, 0.f);
    float* cur = err.data();
    float* next = err.data() + (w + 2) * 3;
    auto level = [](float v, int levels) {
        // Rounds a wanted channel to the nearest level. For example, red 140 with 6 levels gives
        // 140*5/255 = 2.75, rounded to level 3, which is 153; the leftover error of -13 is spread
        // to neighbours.
        return std::clamp(int(std::lround(v * (levels - 1) / 255.f)), 0, levels - 1);
    };
    size_t i = 0;
    for (int y = 0; y < src.height(); ++y) {
        std::fill(next, next + (w + 2) * 3, 0.f);
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x, ++i) {
            if (isClear(line[x]))
                continue;
            float* e = cur + (x + 1) * 3;
            const float want[3] = {qRed(line[x]) + e[0], qGreen(line[x]) + e[1],
                                   qBlue(line[x]) + e[2]};
            const int lr = level(want[0], R), lg = level(want[1], G), lb = level(want[2], B);
            // Same ordering as the palette loop above: red outermost, blue innermost.
            const int idx = (lr * G + lg) * B + lb;
            out->pixels[i] = quint8(idx);
            const QRgb got = out->palette[idx];
            const float diff[3] = {want[0] - qRed(got), want[1] - qGreen(got),
                                   want[2] - qBlue(got)};
            for (int c = 0; c < 3; ++c) {
                // Spreads the error 7/16 to the right, and 3/16, 5/16 and 1/16 to below-left,
                // below and below-right. Clear pixels neither take nor pass on error.
                cur[(x + 2) * 3 + c] += diff[c] * 7 / 16;
                next[x * 3 + c] += diff[c] * 3 / 16;
                next[(x + 1) * 3 + c] += diff[c] * 5 / 16;
                next[(x + 2) * 3 + c] += diff[c] * 1 / 16;
            }
        }
        // The old current row becomes next, and it is zeroed at the start of the following row.
        std::swap(cur, next);
    }
}

IndexedImage toIndexed(const QImage& image)
{
    // ARGB32 lets each scanline be read as QRgb values carrying alpha.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    bool hasClear = false;
    for (int y = 0; y < src.height() && !hasClear; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        hasClear = std::any_of(line, line + src.width(), isClear);
    }
    IndexedImage out;
    out.width = src.width();
    out.height = src.height();
    if (!indexExactly(src, hasClear, &out))
        indexWithCube(src, &out);
    if (hasClear) {
        // The transparent entry goes after the colours, so its index is at most 255 with an exact
        // palette, and 252 with the cube.
        out.transparent = int(out.palette.size());
        out.palette.append(0);
        size_t i = 0;
        for (int y = 0; y < src.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            for (int x = 0; x < src.width(); ++x, ++i) {
                if (isClear(line[x]))
                    out.pixels[i] = quint8(out.transparent);
            }
        }
    }
    return out;
}

// Variable-width LZW codes packed from the least significant bit, cut into
// sub-blocks of at most 255 bytes.
class GifCodeWriter {
public:
    explicit GifCodeWriter(QByteArray* out) : m_out(out) {}
    // New code bits go above the pending bits. Pending bits stay below 8 between calls, so at most
    // 7+12 = 19 bits are held at once.
    void write(int code, int width)
    {
        m_bits |= quint32(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            byte(quint8(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    void finish()
    {
        // Must be called once, after the last code: it flushes the partial byte, then the open
        // sub-block.
        if (m_count > 0)
            byte(quint8(m_bits & 0xFF));
        flushBlock();
        // A zero-length sub-block ends the image data.
        m_out->append('\0');
    }

private:
    void byte(quint8 b)
    {
        m_block[m_blockSize++] = char(b);
        if (m_blockSize == 255)
            flushBlock();
    }
    void flushBlock()
    {
        if (m_blockSize == 0)
            return;
        // Each sub-block is its byte count followed by up to 255 data bytes.
        m_out->append(char(m_blockSize));
        m_out->append(m_block, m_blockSize);
        m_blockSize = 0;
    }

    QByteArray* m_out;
    quint32 m_bits = 0;
    int m_count = 0;
    char m_block[255];
    int m_blockSize = 0;
};

// The string table as an open-addressed hash of (prefix code, byte) pairs.
class LzwTable {
public:
    LzwTable() : m_keys(kSize), m_codes(kSize) { clear(); }
    // Only the keys are reset; a slot with key -1 is empty, and its stale code is never read.
    void clear() { std::fill(m_keys.begin(), m_keys.end(), -1); }
    int find(int prefix, int byte) const
    {
        // Prefix codes stay below 4096, so keys fit in 20 bits and are never negative; this keeps
        // -1 free as the empty mark.
        const qint32 key = (prefix << 8) | byte;
        // Linear probing. At most about 4090 entries in 9001 slots keeps the table under half
        // full, so every search reaches the key or an empty slot.
        for (size_t h = slot(key);; h = (h + 1) % kSize) {
            if (m_keys[h] == key)
                return m_codes[h];
            if (m_keys[h] < 0)
                return -1;
        }
    }
    void insert(int prefix, int byte, int code)
    {
        const qint32 key = (prefix << 8) | byte;
        size_t h = slot(key);
        while (m_keys[h] >= 0)
            h = (h + 1) % kSize;
        m_keys[h] = key;
        // Codes never exceed 4095, so they fit the 16-bit array.
        m_codes[h] = qint16(code);
    }

private:
    static constexpr size_t kSize = 9001; // prime, well above 4096 entries
    // Multiplicative hashing scatters the packed keys before taking the remainder.
    static size_t slot(qint32 key) { return size_t(quint32(key) * 2654435761u) % kSize; }
    std::vector<qint32> m_keys;
    std::vector<qint16> m_codes;
};

void writeLzw(const std::vector<quint8>& pixels, int minCodeSize, QByteArray* out)
{
    // The minimum code size byte comes before the sub-blocks. For example, with 8: clear is 256,
    // end is 257, the first new entry is 258, and codes start at 9 bits.
    out->append(char(minCodeSize));
    GifCodeWriter codes(out);
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    int width = minCodeSize + 1;
    int nextCode = endCode + 1;
    LzwTable table;
    codes.write(clearCode, width);
    // Empty input still yields a valid stream: clear, then end.
    if (pixels.empty()) {
        codes.write(endCode, width);
        codes.finish();
        return;
    }
    // The decoder adds each entry one code later than we do, so the width
    // grows after the code that a decoder reads while its table reaches 2^width.
    auto writeCode = [&](int code) {
        codes.write(code, width);
        // Trace with minimum size 2, where codes start at 6 and width at 3. The first two codes
        // leave nextCode at 6 and 7. After the third code nextCode is 8, so the width becomes 4. A
        // decoder also first reads 4-bit codes at its fourth code.
        if (nextCode >= (1 << width) && width < 12)
            ++width;
    };
    int prefix = pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
        const int c = pixels[i];
        const int found = table.find(prefix, c);
        // The string so far plus c is already known, so the match is extended and nothing is
        // written.
        if (found >= 0) {
            prefix = found;
            continue;
        }
        writeCode(prefix);
        // Once 4096 codes exist, a clear code is sent at the current width, and the table and
        // width start over. c then begins a fresh string.
        if (nextCode < 4096) {
            table.insert(prefix, c, nextCode++);
        } else {
            codes.write(clearCode, width);
            table.clear();
            width = minCodeSize + 1;
            nextCode = endCode + 1;
        }
        prefix = c;
    }
    // Flushes the string still being matched when the pixels run out.
    writeCode(prefix);
    codes.write(endCode, width);
    codes.finish();
}

void appendU16(QByteArray* out, int v)
{
    out->append(char(v & 0xFF));
    out->append(char((v >> 8) & 0xFF));
}

} // namespace

namespace MediaWriter {

QByteArray wav(int milliseconds, int sampleRate)
{
    // For example, 3000 ms at 22050 Hz gives 66150 samples, or 132300 data bytes. Negative
    // durations give zero samples.
    const qint64 count = std::max<qint64>(0, qint64(milliseconds) * sampleRate / 1000);
    // A pentatonic phrase; each note is struck every 0.45 s and rings on.
    static const double notes[] = {659.25, 783.99, 880.00, 1046.50, 880.00, 783.99};
    const double step = 0.45;
    std::vector<double> mix(size_t(count), 0.0);
    const double length = double(count) / sampleRate;
    int n = 0;
    // Notes are struck at 0.05 s, 0.50 s, 0.95 s and so on, cycling through the six pitches. They
    // are added onto the same mix, so notes overlap.
    for (double at = 0.05; at < length; at += step, ++n) {
        const double f = notes[n % std::size(notes)];
        const qint64 first = qint64(at * sampleRate);
        for (qint64 i = first; i < count; ++i) {
            const double t = double(i - first) / sampleRate;
            const double decay = std::exp(-t * 3.2);
            // exp(-3.2t) falls below 1e-4 after about 2.9 s, which ends each note's loop early.
            if (decay < 1e-4)
                break;
            // A 5 ms linear attack avoids a click at the strike. Harmonics at 2x and 3x, with 0.35
            // and 0.12 weight, give the bell-like tone.
            const double envelope = std::min(1.0, t / 0.005) * decay;
            const double w = 2 * std::numbers::pi * f * t;
            mix[size_t(i)] +=
                envelope * (std::sin(w) + 0.35 * std::sin(2 * w) + 0.12 * std::sin(3 * w));
        }
    }
    // Starting above zero keeps the gain finite when the mix is empty or silent.
    double peak = 1e-9;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    // Scales the loudest sample to 70% of 16-bit full scale.
    const double gain = 0.7 * 32767 / peak;
    // The last 1/20 s fades out, for example 1102 samples at 22050 Hz; the min keeps the fade
    // within very short sounds.
    const qint64 fade = std::min<qint64>(count, sampleRate / 20);

    Riff r;
    const quint32 dataBytes = quint32(count * 2);
    r.fourcc("RIFF");
    // RIFF size: 4 bytes of "WAVE", 24 of the fmt chunk and 8 of the data header, plus the
    // samples.
    r.u32(36 + dataBytes);
    r.fourcc("WAVE");
    r.fourcc("fmt ");
    r.u32(16);
    r.u16(1); // PCM
    r.u16(1); // mono
    r.u32(quint32(sampleRate));
    // Byte rate at 2 bytes per sample, then block align 2 and 16 bits per sample.
    r.u32(quint32(sampleRate) * 2);
    r.u16(2);
    r.u16(16);
    r.fourcc("data");
    r.u32(dataBytes);
    QByteArray out = r.take();
    out.reserve(out.size() + dataBytes);
    for (qint64 i = 0; i < count; ++i) {
        double v = mix[size_t(i)] * gain;
        if (i >= count - fade)
            v *= double(count - i) / fade;
        // Rounding can exceed the 16-bit range only through the gain, so the clamp keeps the cast
        // exact.
        const qint16 s = qToLittleEndian(qint16(std::clamp(std::lround(v), -32768L, 32767L)));
        out.append(reinterpret_cast<const char*>(&s), 2);
    }
    return out;
}

QByteArray mjpegAvi(int width, int height, int frameCount, int fps,
                    std::function<QImage(int)> frame)
{
    // At least 1 fps keeps the microseconds-per-frame division valid.
    fps = std::max(1, fps);
    frameCount = std::max(0, frameCount);
    QList<QByteArray> jpegs;
    quint32 largest = 0;
    for (int i = 0; i < frameCount; ++i) {
        QImage img = frame ? frame(i) : defaultFrame(width, height, i, frameCount);
        // Frames from the callback that differ in size are stretched to the stated size, ignoring
        // aspect ratio.
        if (img.size() != QSize(width, height))
            img = img.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        jpegs.append(encoded(img.convertToFormat(QImage::Format_RGB32), "JPG", 85));
        largest = std::max(largest, quint32(jpegs.last().size()));
    }
    // Largest frame plus its 8-byte chunk header, rounded up to 1 KB. For example, 5000 bytes
    // gives 5008, which rounds to 5120.
    const quint32 buffer = (largest + 8 + 1023) & ~1023u;

    Riff r;
    const qsizetype riff = r.beginChunk("RIFF");
    r.fourcc("AVI ");
    const qsizetype hdrl = r.beginList("hdrl");
    const qsizetype avih = r.beginChunk("avih");
    r.u32(quint32(1000000 / fps)); // microseconds per frame
    r.u32(buffer * quint32(fps));  // max bytes per second
    r.u32(0);                      // padding granularity
    r.u32(0x10);                   // AVIF_HASINDEX
    r.u32(quint32(frameCount));
    r.u32(0); // initial frames
    r.u32(1); // streams
    r.u32(buffer);
    r.u32(quint32(width));
    r.u32(quint32(height));
    for (int i = 0; i < 4; ++i)
        r.u32(0);
    r.endChunk(avih);

    const qsizetype strl = r.beginList("strl");
    const qsizetype strh = r.beginChunk("strh");
    r.fourcc("vids");
    r.fourcc("MJPG");
    r.u32(0); // flags
    r.u16(0); // priority
    r.u16(0); // language
    r.u32(0); // initial frames
    r.u32(1); // scale
    r.u32(quint32(fps));
    r.u32(0); // start
    r.u32(quint32(frameCount));
    r.u32(buffer);
    r.u32(0xFFFFFFFFu); // default quality
    r.u32(0);           // sample size: varies
    r.u16(0);
    r.u16(0);
    r.u16(quint16(width));
    r.u16(quint16(height));
    r.endChunk(strh);
    const qsizetype strf = r.beginChunk("strf");
    r.u32(40);
    r.u32(quint32(width));
    r.u32(quint32(height));
    r.u16(1);  // planes
    r.u16(24); // bits per pixel
    r.fourcc("MJPG");
    r.u32(quint32(width * height * 3));
    r.u32(0);
    r.u32(0);
    r.u32(0);
    r.u32(0);
    r.endChunk(strf);
    r.endChunk(strl);
    r.endChunk(hdrl);

    const qsizetype movi = r.beginList("movi");
    // Points at the "movi" type id, the base that the index offsets are measured from.
    const qsizetype moviType = movi + 8;
    QList<quint32> offsets;
    for (const QByteArray& jpeg : jpegs) {
        // Recorded before the chunk header, so each offset points at that frame's "00dc" id.
        offsets.append(quint32(r.size() - moviType));
        const qsizetype chunk = r.beginChunk("00dc");
        r.bytes(jpeg);
        // endChunk pads odd-sized JPEGs so the next frame chunk starts on an even offset.
        r.endChunk(chunk);
    }
    r.endChunk(movi);

    const qsizetype idx1 = r.beginChunk("idx1");
    // One entry per frame, each flagged as a keyframe, since each MJPG frame is a complete JPEG.
    for (qsizetype i = 0; i < jpegs.size(); ++i) {
        r.fourcc("00dc");
        r.u32(0x10); // AVIIF_KEYFRAME
        r.u32(offsets[i]);
        r.u32(quint32(jpegs[i].size()));
    }
    r.endChunk(idx1);
    // The RIFF chunk is closed last, so its size covers the whole file, index included.
    r.endChunk(riff);
    return r.take();
}

QByteArray gif(const QImage& image)
{
    const IndexedImage img = toIndexed(image);
    // Smallest power of two that holds the palette, at least 2 entries. For example, 253 entries
    // give 8 bits.
    int bits = 1;
    while ((1 << bits) < img.palette.size())
        ++bits;

    QByteArray out("GIF89a");
    appendU16(&out, img.width);
    appendU16(&out, img.height);
    // High bit: a global colour table follows. The colour resolution and table size fields both
    // hold bits-1.
    out.append(char(0x80 | ((bits - 1) << 4) | (bits - 1))); // global table, its size
    out.append('\0');                                        // background colour
    out.append('\0');                                        // pixel aspect ratio
    // Unused table slots up to the power of two are filled with black.
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < img.palette.size() ? img.palette[i] : 0;
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    if (img.transparent >= 0) {
        // Graphic control extension: a 4-byte block with the transparency flag set, zero delay,
        // then the transparent index and a block terminator.
        out.append("\x21\xF9\x04\x01", 4); // graphic control: transparent colour given
        appendU16(&out, 0);
        out.append(char(img.transparent));
        out.append('\0');
    }
    // Image descriptor for one frame covering the whole canvas at 0,0.
    out.append(',');
    appendU16(&out, 0);
    appendU16(&out, 0);
    appendU16(&out, img.width);
    appendU16(&out, img.height);
    out.append('\0'); // no local table, not interlaced
    // GIF's minimum LZW code size is 2, so a two-colour palette is still coded with 2.
    writeLzw(img.pixels, std::max(2, bits), &out);
    // The GIF trailer byte ends the file.
    out.append(';');
    return out;
}

QByteArray bmp(const QImage& image)
{
    // Conversion to RGB32 drops any alpha before the BMP writer sees it.
    return encoded(image.convertToFormat(QImage::Format_RGB32), "BMP");
}

QByteArray jpg(const QImage& image, int quality)
{
    return encoded(image.convertToFormat(QImage::Format_RGB32), "JPG", quality);
}

} // namespace MediaWriter

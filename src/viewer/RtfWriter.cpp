/*
 * Writes a document range as RTF in two passes. collect() walks the blocks that overlap [from, to)
 * and cuts each fragment to the range, producing Runs whose font, colour and size are resolved
 * against the document defaults, grouped into Paragraphs. write() builds the font and colour
 * tables from those runs, then emits each run, writing a control word only when that character
 * property differs from the last one written. escapeText() turns each run's text into RTF, using a
 * Unicode-to-Windows-1251 table that is built on first use.
 */
#include "viewer/RtfWriter.h"

#include "formats/Cp1251.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <cmath>

// A piece of one fragment's text that lies inside the range, with its format already resolved;
// halfPoints is the size in half points, as \fs expects it.
struct RtfWriter::Run {
    QString text;
    QString family;
    QColor color;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// One block touched by the range; runs stays empty when the range covers none of its text.
struct RtfWriter::Paragraph {
    bool bullet = false;
    bool ended = false; // its separator lies in the range
    QList<Run> runs;
};

namespace {

const QHash<char16_t, uchar>& cp1251Bytes()
{
    static const QHash<char16_t, uchar> map = [] {
        QHash<char16_t, uchar> m;
        for (int b = 0x80; b < 0x100; ++b) {
            const QChar c = Cp1251::toChar(uchar(b));
            if (c != QChar::ReplacementCharacter)
                m.insert(c.unicode(), uchar(b));
        }
        return m;
    }();
    return map;
}

// The cp1251 bullet; readers that skip the \pn group still show \pntext.
constexpr const char* bulletChar = "\\'95";

// Appends the name when it is absent, so a font's number is fixed by its first occurrence and
// earlier entries keep theirs.
int indexOf(QList<QString>* names, const QString& name)
{
    qsizetype i = names->indexOf(name);
    if (i < 0) {
        names->append(name);
        i = names->size() - 1;
    }
    return int(i);
}

int indexOf(QList<QRgb>* colors, const QColor& c)
{
    const QRgb rgb = c.rgb();
    qsizetype i = colors->indexOf(rgb);
    if (i < 0) {
        colors->append(rgb);
        i = colors->size() - 1;
    }
    // The returned number is one past the list index because \colortbl opens with an empty entry;
    // the colour at index 0 is written as \cf1.
    return int(i) + 1; // entry 0 is the reader's automatic colour
}

// Examples: 10.5 pt gives 21; a pixel size of 16 gives 24, which is 12 pt at 96 dpi; a font with
// neither size set falls back to 24.
int halfPointsOf(const QFont& f)
{
    if (f.pointSizeF() > 0)
        return int(std::lround(f.pointSizeF() * 2));
    if (f.pixelSize() > 0)
        return int(std::lround(f.pixelSize() * 1.5)); // at 96 dpi
    return 24;
}

} // namespace

QList<RtfWriter::Paragraph> RtfWriter::collect(int from, int to) const
{
    // characterCount() includes the document's closing separator, so last is the final position
    // that may be written. An empty document gives last = 0, and from and to both clamp to 0.
    const int last = std::max(m_doc.characterCount() - 1, 0);
    from = std::clamp(from, 0, last);
    to = to < 0 ? last : std::clamp(to, from, last);
    QList<Paragraph> paragraphs;
    for (QTextBlock b = m_doc.findBlock(from); b.isValid(); b = b.next()) {
        // The first block is always taken, even for an empty range, so write() always gets at
        // least one paragraph.
        if (b.position() >= to && !paragraphs.isEmpty())
            break;
        Paragraph p;
        p.bullet = b.textList() != nullptr;
        // The separator sits at position + length - 1. For example, a block at 0 of length 6 has
        // it at 5: the block counts as ended for to = 6 but not for to = 5.
        p.ended = b.position() + b.length() - 1 < to;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int s = std::max(f.position(), from);
            const int e = std::min(f.position() + f.length(), to);
            // A fragment wholly outside [from, to) gives s >= e and yields no run.
            if (s >= e)
                continue;
            const QTextCharFormat fmt = f.charFormat();
            const QFont font = fmt.font().resolve(m_doc.defaultFont());
            Run r;
            r.text = f.text().mid(s - f.position(), e - s);
            r.family = font.family();
            // Text with no foreground brush, or with NoBrush, takes m_defaultColor rather than the
            // brush's colour.
            r.color = fmt.hasProperty(QTextFormat::ForegroundBrush) &&
                              fmt.foreground().style() != Qt::NoBrush
                          ? fmt.foreground().color()
                          : m_defaultColor;
            r.halfPoints = halfPointsOf(font);
            r.bold = font.bold();
            r.italic = font.italic();
            r.underline = font.underline();
            p.runs.append(r);
        }
        paragraphs.append(p);
    }
    return paragraphs;
}

QByteArray RtfWriter::write(int from, int to) const
{
    const QList<Paragraph> paragraphs = collect(from, to);
    // Seeding the lists keeps the document's default family as font 0, matching \deff0, and the
    // default colour as \cf1, whatever the runs use.
    QList<QString> fonts{m_doc.defaultFont().family()};
    QList<QRgb> colors;
    indexOf(&colors, m_defaultColor);
    for (const Paragraph& p : paragraphs) {
        for (const Run& r : p.runs) {
            indexOf(&fonts, r.family);
            indexOf(&colors, r.color);
        }
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i)
        out +=
            "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset204 " + escapeText(fonts[i]) + ";}";
    out += "}\r\n{\\colortbl ;";
    for (QRgb c : colors)
        out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) +
               "\\blue" + QByteArray::number(qBlue(c)) + ';';
    out += "}\r\n\\viewkind4\\uc1\\pard";

    // Character state as last written; -1 forces the first run to write all.
    int font = -1, size = -1, color = -1, bold = -1, italic = -1, underline = -1;
    // Set after each control word so that the next text gets a separating space and its first
    // letter is not read as part of the word.
    bool delimit = true;
    // Properties start at -1, so the first run writes all six; after that a bool compares as 0 or
    // 1 with the stored value.
    auto control = [&](int* state, int value, const QByteArray& word) {
        if (*state == value)
            return;
        *state = value;
        out += word;
        delimit = true;
    };
    bool previousBullet = false;
    for (const Paragraph& p : paragraphs) {
        if (p.bullet) {
            // The bullet uses the first run's font, or the current font (0 before any run) when
            // the paragraph has no text.
            const QByteArray f = QByteArray::number(
                p.runs.isEmpty() ? std::max(font, 0) : int(fonts.indexOf(p.runs[0].family)));
            const QByteArray indent = QByteArray::number(m_bulletIndent);
            out += "\\pard{\\pntext\\f" + f + bulletChar + "\\tab}{\\*\\pn\\pnlvlblt\\pnf" + f +
                   "\\pnindent0{\\pntxtb" + bulletChar + "}}\\fi-" + indent + "\\li" + indent;
            delimit = true;
        } else if (previousBullet) {
            out += "\\pard";
            delimit = true;
        }
        previousBullet = p.bullet;
        for (const Run& r : p.runs) {
            const int f = int(fonts.indexOf(r.family));
            control(&font, f, "\\f" + QByteArray::number(f));
            control(&size, r.halfPoints, "\\fs" + QByteArray::number(r.halfPoints));
            // This only looks the colour up, since the table pass already added every run's
            // colour.
            const int c = indexOf(&colors, r.color);
            control(&color, c, "\\cf" + QByteArray::number(c));
            control(&bold, r.bold, r.bold ? "\\b" : "\\b0");
            control(&italic, r.italic, r.italic ? "\\i" : "\\i0");
            control(&underline, r.underline, r.underline ? "\\ul" : "\\ulnone");
            if (delimit)
                out += ' ';
            delimit = false;
            out += escapeText(r.text);
        }
        // A paragraph cut off by to gets no \par, so a range ending mid-block writes no trailing
        // paragraph break.
        if (p.ended) {
            out += "\\par\r\n";
            delimit = false;
        }
    }
    out += '}';
    return out;
}

QByteArray RtfWriter::escapeText(QStringView text)
{
    const QHash<char16_t, uchar>& bytes = cp1251Bytes();
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        switch (u) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'{':
            out += "\\{";
            continue;
        case u'}':
            out += "\\}";
            continue;
        case u'\t':
            out += "\\tab ";
            continue;
        case u'\r':
        case u'\n':
        case 0x2029:
            out += "\\par ";
            continue;
        case 0x2028:
            out += "\\line ";
            continue;
        case 0x00A0:
            out += "\\~";
            continue;
        case 0x00AD:
            out += "\\-";
            continue;
        case 0x2011:
            out += "\\_";
            continue;
        case 0xFFFC: // an embedded object: nothing to write
            continue;
        default:
            break;
        }
        // Any other control character below 0x20 is dropped.
        if (u < 0x20)
            continue;
        if (u < 0x80) {
            out += char(u);
        } else if (const auto it = bytes.constFind(u); it != bytes.cend()) {
            // Two lowercase hex digits, zero-padded.
            out += "\\'" + QByteArray::number(*it, 16).rightJustified(2, '0');
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

#pragma once

#include <QByteArray>
#include <QColor>
#include <QStringView>

class QTextDocument;

// Rich text (RTF 1, Windows-1251) of a document or of a range of it, as word
// processors read it: a font table in the Cyrillic character set, a colour
// table, bold, italic, underline, font sizes and bulleted paragraphs. Text
// with no colour of its own gets the default colour.
//   RtfWriter w(doc);
//   w.setDefaultColor(Qt::black);
//   QByteArray rtf = w.write(); // "{\rtf1\ansi\ansicpg1251..."
class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument& doc) : m_doc(doc) {}

    void setDefaultColor(const QColor& c) { m_defaultColor = c; }
    // The bullet stands at the paragraph's left edge, its text this far in.
    void setBulletIndent(int twips) { m_bulletIndent = twips; }

    // Document positions [from, to); to < 0 means to the end. A range that
    // takes in a block's separator ends that paragraph with \par.
    QByteArray write(int from = 0, int to = -1) const;

    // Text as RTF: \'xx for Windows-1251, \uN? beyond it, escapes for the
    // RTF specials, \tab, \line and the hyphen and space controls.
    static QByteArray escapeText(QStringView text);

private:
    struct Run;
    struct Paragraph;
    QList<Paragraph> collect(int from, int to) const;

    const QTextDocument& m_doc;
    QColor m_defaultColor = Qt::black;
    int m_bulletIndent = 360;
};

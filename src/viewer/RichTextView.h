#pragma once

#include <QTextEdit>

// Rich text view over QTextEdit whose positions are book offsets (CR LF
// counts as two). Placeholder until the adapter lands.
class RichTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextView(QWidget* parent = nullptr);
    QFont baseFont() const { return font(); }
    void setBaseFont(const QFont& f) { setFont(f); }
    void setBackColor(qint32) {}
    void setText(const QString& t) { setPlainText(t); }
    void select(int, int) {}
    void setSelLength(int) {}
    void setSelColor(qint32) {}
    void setSelBold(bool) {}
    void setSelUnderline(bool) {}
    void setSelBullet(bool) {}
    void setBulletIndent(int) {}
    void setSelFontSize(double) {}
};

#pragma once

#include <QTextEdit>

// Rich text view over QTextEdit whose positions are book offsets (CR LF
// counts as two). Placeholder until the adapter lands.
class RichTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextView(QWidget* parent = nullptr);
};

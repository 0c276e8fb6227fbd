#pragma once

#include <QDialog>

#include <functional>

class QFontMetrics;
class RichTextView;
struct ColorScheme;

// The pop-up for note articles: a captionless window sized to its text,
// shown modally, headers bold in dark red, bullets, closed by Esc or from
// its context menu. It is hidden, not destroyed, when closed.
//   popup.ShowDescriptionPopup(book.articleText(k));
class DescrTXT : public QDialog {
    Q_OBJECT
public:
    explicit DescrTXT(const ColorScheme& colors, QWidget* parent = nullptr);

    RichTextView* infoText() const { return m_info; }
    // Shows the stored text (markers included) and returns when hidden.
    void ShowDescriptionPopup(const QString& articleText);
    // The right button in the text: the owner pops the text menu there.
    void setContextMenuHandler(std::function<void(QPoint globalPos, bool hasSelection)> handler)
    {
        m_contextMenu = std::move(handler);
    }
    // The twips height of the text box for n wrapped lines of a font whose
    // letter "A" is h pixels high: 18 x h x n.
    static int textHeightTwips(int letterHeightPixels, int lines)
    {
        return 18 * letterHeightPixels * lines;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Sized to the text on screen, never taller than the screen (the box
    // scrolls then), and placed on the screen.
    void layoutFor();
    int infoHeightFor(int lines, const QFontMetrics& metrics, double dpi) const;
    void applyMarkup();

    const ColorScheme& m_colors;
    RichTextView* m_info;
    std::function<void(QPoint, bool)> m_contextMenu;
};

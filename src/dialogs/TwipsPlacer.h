#pragma once

#include <QRect>

class QWidget;

// A control's place in twips: left, top, width, height.
struct TwipsBox {
    int x, y, w, h;
    // The same box dy twips lower (a row of a repeated group).
    constexpr TwipsBox down(int dy) const { return {x, y + dy, w, h}; }
};

// Places a window's controls from twips, at the window's DPI taken once;
// each edge is rounded on its own, as Twips::toPixels rounds.
//   const TwipsPlacer placer(*this);
//   placer.place(m_ok, {2160, 3960, 1215, 375}); // (144, 264, 81, 25) at 96 DPI
class TwipsPlacer {
public:
    explicit TwipsPlacer(const QWidget& window);
    explicit TwipsPlacer(double dpi);

    int px(int twips) const;
    QRect rect(const TwipsBox& box) const;
    void place(QWidget* control, const TwipsBox& box) const;

private:
    double m_dpi;
};

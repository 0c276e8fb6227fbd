#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

// The five display colours, each stored as 0x00BBGGRR (red in the low byte).
struct ColorScheme {
    qint32 textColor = 0;
    qint32 backgroundColor = 16777215;
    qint32 articleLinkColor = 4483060;
    qint32 pictureLinkColor = 718125;
    qint32 mediaLinkColor = 13529137;

    // "0, 16777215, 4483060, 718125, 13529137" (blanks allowed around each
    // number, separators after the fifth ignored). False when the value
    // does not hold five numbers.
    static bool parse(const QString& value, ColorScheme* out);
    // "0,16777215,4483060,718125,13529137"
    QString toString() const;
    bool operator==(const ColorScheme&) const = default;
};

// 0x00BBGGRR <-> QColor.
QColor colorFromBgr(qint32 bgr);
qint32 bgrFromColor(const QColor& c);

// A favourite font entry "MS Sans Serif,12 пт": face before the first comma,
// size the leading number after it.
struct FavouriteFont {
    QString face;
    int size = 0;
    static FavouriteFont parse(const QString& entry);
    static QString entryText(const QString& face, int size);
};

// The leading decimal number of a text: blanks skipped, stops at the first
// non-digit. "12 пт" -> 12, " 9" -> 9, "x" -> 0.
int leadingNumber(QStringView text);

// The user's settings as the reader holds them in memory.
struct ReaderSettings {
    QString textFontName = QStringLiteral("qwerty");
    quint8 textFontSize = 0;
    ColorScheme colors;
    QStringList favourites; // entry texts, in number order

    // The article text's font: `base` in the chosen face, at the chosen
    // size when one is set (else base's), never bold or italic. The screen
    // and the wrapped print both use it.
    QFont textFont(QFont base = QFont()) const;
};

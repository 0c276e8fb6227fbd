#pragma once

#include <QLocale>
#include <QString>

// The caption of the audio window: "Аудиофрагмент (" + seconds + " c)" with a
// Latin c. The seconds are the length cut to hundredths and written like a
// plain number in the locale's decimal separator, without trailing zeros.
//   AudioCaption::caption(12345, QLocale(QLocale::Russian)) == "Аудиофрагмент (12,34 c)"
//   AudioCaption::seconds(12000, QLocale::c()) == "12"
class AudioCaption {
public:
    static QString title();
    static QString seconds(qint64 milliseconds, const QLocale& locale = QLocale::system());
    static QString caption(qint64 milliseconds, const QLocale& locale = QLocale::system());
};

#pragma once

#include <QString>
#include <QStringList>

// What a save dialog asks: its title, filter, proposed name and folder.
// The filter's number that the reader chose comes back in SaveChoice.
// Plain data, so that the rules that fill it need no widgets.
//   SaveRequest r{"Сохранить", "Текст (*.txt)|*.txt", "Notes.Txt", folder};
struct SaveRequest {
    QString title;
    QString filter; // "Описание|*.txt|Все файлы (*.*)|*.*", as the book's tools write it
    QString fileName; // proposed name
    QString folder;   // initial folder; empty keeps the last one
    bool confirmOverwrite = false;
    // Set no options of its own: the overwrite question stays as the last
    // save that set options left it (confirmOverwrite is not read).
    bool keepOptions = false;
    QString defaultSuffix; // given after the dialog to a chosen name without an extension
    // A chosen name without an extension gets the extension of the chosen
    // filter ("*.rtf" gives ".rtf"; "*.*" gives none).
    bool filterExtension = false;

    // The extension that filter number n (1-based) gives a bare name:
    // "Текст|*.txt|Все|*.*": 1 -> "txt", 2 -> "".
    QString filterSuffix(int n) const
    {
        const QString pattern = filter.split('|').value(2 * n - 1).split(';').value(0).trimmed();
        if (!pattern.startsWith(QLatin1String("*.")) || pattern.indexOf('*', 1) >= 0 ||
            pattern.contains('?'))
            return QString();
        return pattern.mid(2).toLower();
    }
};

// What the reader chose in a save dialog: the file and the 1-based number
// of the filter it left selected.
struct SaveChoice {
    QString path;
    int filter = 1;
};

#pragma once

#include <QString>

// What a save dialog asks: its title, filter, proposed name and folder.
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
};

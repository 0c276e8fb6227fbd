#pragma once

#include "appearance/FontSizeSteps.h"

#include <QString>

class FontCommandsHost;

// The Service menu's font commands on the article view: `Increase` and
// `Decrease` step the whole text by 2 points, a favourite font item sets face
// and size. They change TextFontName and TextFontSize in memory only.
//   FontCommands fc(host);
//   connect(increase, &QAction::triggered, [&] { fc.Increase_Click(); });
//   fc.FavorFont_Click("Arial,14 пт");  // article in Arial 14, shown again
class FontCommands {
public:
    explicit FontCommands(FontCommandsHost& host) : m_host(host) {}

    void Increase_Click();
    // Leaves the caret at the start of the article.
    void Decrease_Click();
    // The caption of the chosen `FavorFont(n)` item. An entry without a
    // usable size changes only the face.
    void FavorFont_Click(const QString& entry);

    // Enables or disables the two commands as a rule says.
    static void apply(FontCommandsHost& host, const FontSizeSteps::Enabling& e);

private:
    int currentSize() const;

    FontCommandsHost& m_host;
};

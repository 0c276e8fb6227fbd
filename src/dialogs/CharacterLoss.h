#pragma once

#include <QString>

class QWidget;

// Before a text is written in Windows-1251: a text with a character that
// the encoding cannot hold is written only when the reader agrees to have
// "?" in its place; the question names the first such character.
//   if (!CharacterLoss::mayWrite(parent, text)) return; // nothing written
namespace CharacterLoss {
QString question(const QString& character);
// True when every character fits or the reader answered Yes.
bool mayWrite(QWidget* parent, const QString& text);
} // namespace CharacterLoss

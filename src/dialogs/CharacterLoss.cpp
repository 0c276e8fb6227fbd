/*
 * Asks the reader, through the installed Dialogs, whether a text may be written in Windows-1251
 * when one of its characters would become "?"; a text that fits raises no question.
 */
#include "dialogs/CharacterLoss.h"

#include "dialogs/Dialogs.h"
#include "formats/Cp1251.h"

namespace CharacterLoss {

QString question(const QString& character)
{
    return QStringLiteral("Символ «%1» нельзя сохранить в кодировке Windows-1251. "
                          "Сохранить с заменой на «?»?")
        .arg(character);
}

bool mayWrite(QWidget* parent, const QString& text)
{
    const QString lost = Cp1251::firstUnencodable(text);
    if (lost.isEmpty())
        return true;
    // Any answer other than Yes refuses the write.
    return Dialogs::current().message(parent, QMessageBox::Question, QStringLiteral("Orvanta"),
                                      question(lost),
                                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace CharacterLoss

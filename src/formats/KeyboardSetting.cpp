/*
 * Reads and writes a single boolean in the user's settings file, opening the file afresh on each
 * call, so nothing is cached. enabled() uses the assistive flag only when kept() holds no stored
 * value.
 */
#include "formats/KeyboardSetting.h"

#include "formats/UserSettingsFile.h"

namespace {
const QString kKey = QStringLiteral("Reading/KeyboardNavigation");
}

namespace KeyboardSetting {

bool enabled(bool assistiveActive)
{
    return kept().value_or(assistiveActive);
}

std::optional<bool> kept()
{
    const QVariant v = UserSettingsFile(UserSettingsFile::placesPath()).settings().value(kKey);
    // Only an absent key is invalid, so a stored false is told apart from a value never set.
    if (!v.isValid())
        return std::nullopt;
    return v.toBool();
}

bool setEnabled(bool on, QString* why)
{
    UserSettingsFile file(UserSettingsFile::placesPath());
    file.settings().setValue(kKey, on);
    if (file.save())
        return true;
    if (why)
        *why = file.errorString();
    return false;
}

} // namespace KeyboardSetting

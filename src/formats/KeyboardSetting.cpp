#include "formats/KeyboardSetting.h"

#include "formats/UserSettingsFile.h"

namespace {
const QString kKey = QStringLiteral("Reading/KeyboardNavigation");
}

namespace KeyboardSetting {

bool enabled(bool assistiveActive)
{
    return UserSettingsFile(UserSettingsFile::placesPath())
        .settings()
        .value(kKey, assistiveActive)
        .toBool();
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

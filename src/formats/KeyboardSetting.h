#pragma once

#include <QString>

#include <optional>

// The reader's switch "Навигация с клавиатуры", kept in the user's own
// configuration (UserSettingsFile::placesPath(), key Reading/KeyboardNavigation).
// Never set by the user, it is on exactly when an assistive technology is active.
//   bool on = KeyboardSetting::enabled(QAccessible::isActive());
//   if (!KeyboardSetting::setEnabled(false, &why)) show(why);
namespace KeyboardSetting {
bool enabled(bool assistiveActive);
// The user's own word, when given.
std::optional<bool> kept();
// False, with the system's reason, when the configuration could not be written.
bool setEnabled(bool on, QString* why = nullptr);
} // namespace KeyboardSetting

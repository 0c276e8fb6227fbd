#pragma once

class QWidget;

// The hourglass pointer over the whole reader while a command works. Any
// number of busy calls are ended by one call of not busy, so that a step
// that failed halfway never leaves the hourglass behind.
//   BusyPointer::set(true, statusBar); ... BusyPointer::set(false);
namespace BusyPointer {
// With busy, shows the hourglass and paints `now` at once (the status bar's
// message), since the work that follows keeps the event loop away.
void set(bool busy, QWidget* now = nullptr);
} // namespace BusyPointer

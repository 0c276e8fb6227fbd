#pragma once

// What the About box needs from the main window: to be disabled while the box
// is shown and enabled again when the box closes.
class AboutHost {
public:
    virtual ~AboutHost() = default;
    virtual void setMainWindowEnabled(bool enabled) = 0;
};

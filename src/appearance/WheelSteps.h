#pragma once

// Turns the wheel's angle deltas into whole font steps: one notch (120
// eighths of a degree) is one step, finer deltas (touchpads) add up until
// they make one. Positive steps enlarge.
//   WheelSteps w;  w.add(120) == 1;  w.add(60) == 0;  w.add(60) == 1
class WheelSteps {
public:
    static constexpr int notch = 120;
    int add(int angleDelta);
    void reset() { m_rest = 0; }

private:
    int m_rest = 0;
};

#include "appearance/WheelSteps.h"

int WheelSteps::add(int angleDelta)
{
    // A turn the other way drops what was gathered in the first direction.
    if ((angleDelta > 0 && m_rest < 0) || (angleDelta < 0 && m_rest > 0))
        m_rest = 0;
    m_rest += angleDelta;
    const int steps = m_rest / notch;
    m_rest -= steps * notch;
    return steps;
}

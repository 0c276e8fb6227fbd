#pragma once

#include <QImage>

// The illustrations of the sample book, drawn in code: river fishes, the
// parts of a fish, a river's long profile, a float rig, and the frames of a
// bite on a float.
namespace SamplePictures {
QImage pike();
QImage perch();
QImage zander();
QImage catfish();
QImage bream();
QImage crucian();
QImage anatomy();
QImage riverProfile();
QImage floatRig();
// Frame i of count: a float that lies still, trembles and goes under.
QImage biteFrame(int i, int count, QSize size = {160, 120});
} // namespace SamplePictures

// The entry of a test program that runs as on a screen of device pixel
// ratio 2 (QT_SCALE_FACTOR=2), on the offscreen platform unless told
// otherwise. The offscreen platform gets a second screen of ratio 1.5 far
// at the right of the first (from SideScreenLeft on, beyond any window the
// tests place), for windows moved between screens of different ratios.

#pragma once

#include <QtGlobal>

namespace velkor::test {

inline constexpr int SideScreenLeft = 4000;
inline constexpr qreal SideScreenRatio = 1.5;

// Runs every test of the program on that platform and returns its status.
int runTestsAtScaleFactorTwo(int argc, char** argv);

}  // namespace velkor::test

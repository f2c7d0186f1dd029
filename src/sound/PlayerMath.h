#pragma once
// The arithmetic of the alarm player's display and volume.
#include <QString>

namespace PlayerMath {

// Elapsed time for whole seconds: "mm:ss", or "hh:mm:ss" from one hour on.
QString ToTimeValues(qint64 seconds);

// Seconds rounded to the nearest whole second for display.
qint64 wholeSeconds(double seconds);

// Graph volume in hundredths of a decibel for slider position 0..20
// (0 = loudest): 2 dB a step, down to -40 dB.
int volumeForSlider(int position);

// The slider's hover text: "Volume %" and the percentage of the position.
QString sliderText(int position);

// The target of a seek of delta seconds, kept inside 0..duration.
double seekTarget(double position, double delta, double duration);

} // namespace PlayerMath

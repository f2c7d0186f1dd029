/*
 * Stateless helpers for the sound window's time text, its volume mapping and its seek bounds.
 */
#include "PlayerMath.h"

#include <cmath>

namespace PlayerMath {

QString ToTimeValues(qint64 s)
{
    const qint64 h = s / 3600;
    const qint64 m = (s / 60) % 60;
    const qint64 x = s % 60;
    QString text;
    if (h > 0)
        text = QStringLiteral("%1:").arg(h, 2, 10, QLatin1Char('0'));
    return text + QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(x, 2, 10, QLatin1Char('0'));
}

qint64 wholeSeconds(double seconds)
{
    return seconds > 0 ? qint64(std::llround(seconds)) : 0;
}

int volumeForSlider(int v)
{
    // Position 0 gives 20*200-4000 = 0, full volume. Position 20 gives -4000, which is -40 dB.
    // Each step is 200 hundredths, or 2 dB.
    return (20 - v) * 5 * 40 - 4000;
}

QString sliderText(int v)
{
    return QStringLiteral("Volume %") + QString::number(100 - 5 * v);
}

double seekTarget(double position, double delta, double duration)
{
    const double target = position + delta;
    // Only the bound in the direction of travel applies; a forward seek is capped at the duration,
    // a backward one at 0.
    if (delta > 0 && target > duration)
        return duration;
    if (delta < 0 && target < 0)
        return 0;
    return target;
}

} // namespace PlayerMath

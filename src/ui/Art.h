#pragma once
// The program's artwork, drawn once at start-up.
#include <QIcon>
#include <QPixmap>

namespace Art {

// The 48x48 hint icons, by the name of their holder ("editStocksIcon", ...).
QPixmap hintIcon(const QString &holder);
// The indicator pictures: good (indicatorOnPicture) and bad (indicatorOffPicture).
QPixmap statusPicture(bool good);
// Transition frame 1..16, 480x360; the last one is the main menu's picture.
QPixmap transitionFrame(int number);
// The splash background, 960x720.
QPixmap splashBackground();
// The help icon.
QPixmap helpIcon();
QIcon programIcon();

} // namespace Art

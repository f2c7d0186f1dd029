#include "AlarmSwitchButton.h"

#include "state/AlarmSwitch.h"
#include "ui/PictureButton.h"

#include <QApplication>

namespace {

void draw(QAbstractButton *button)
{
    const AlarmSwitch &s = alarmSwitch();
    button->setText(s.caption());
    switch (s.look()) {
    case AlarmSwitch::Look::Rest: setBackColor(button, kLightBlue); break;
    case AlarmSwitch::Look::Lit: setBackColor(button, kAlarmGreen); break;
    case AlarmSwitch::Look::SystemFace:
        setBackColor(button, QApplication::palette().color(QPalette::Button));
        break;
    }
}

} // namespace

void followAlarmSwitch(QAbstractButton *button)
{
    draw(button);
    QObject::connect(&alarmSwitch(), &AlarmSwitch::changed, button, [button] { draw(button); });
}

/*
 * Ties a button to the shared alarm switch: it is drawn at once and again on every changed signal,
 * taking caption, spoken state and back colour from the switch.
 */
#include "AlarmSwitchButton.h"

#include "state/AlarmSwitch.h"
#include "ui/PictureButton.h"
#include "ui/ScreenReader.h"

#include <QApplication>

namespace {

void draw(QAbstractButton *button)
{
    const AlarmSwitch &s = alarmSwitch();
    button->setText(s.caption());
    setSwitchSpoken(button, s.isOn());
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
    speakAsSwitch(button, QStringLiteral("Alarm"));
    draw(button);
    // With the button as context, Qt drops the connection when the button is destroyed, so draw is
    // not called on a deleted button.
    QObject::connect(&alarmSwitch(), &AlarmSwitch::changed, button, [button] { draw(button); });
}

#pragma once
// Draws a button as the alarm switch: its caption and back colour follow the
// switch for as long as the button lives; a screen reader meets the toggle
// button "Alarm", pressed while the alarm is on.
class QAbstractButton;

void followAlarmSwitch(QAbstractButton *button);

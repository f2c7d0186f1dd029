#pragma once
// Draws a button as the alarm switch: its caption and back colour follow the
// switch for as long as the button lives.
class QAbstractButton;

void followAlarmSwitch(QAbstractButton *button);

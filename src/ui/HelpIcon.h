#pragma once
#include "ui/ClickLabel.h"

// The help icon of a window: a picture that opens the window's help page
// when clicked, or from the keyboard (Tab, then Return or Space). Screen
// readers meet it as a button named "Help" (its tooltip only describes it).
class HelpIcon : public ClickLabel
{
    Q_OBJECT
public:
    explicit HelpIcon(QWidget *parent = nullptr);
};

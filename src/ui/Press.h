#pragma once
#include <QAbstractButton>

// Presses a button in code: exactly what a user's click runs. A button of a
// disabled window still runs its handler, as a press in code always did.
inline void Press(QAbstractButton *button)
{
    if (button->isEnabled())
        button->click();
    else
        emit button->clicked(button->isChecked());
}

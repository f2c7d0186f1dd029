#pragma once
// What a screen reader learns about the controls whose look carries more
// than their text: switches whose caption is their state, pictures that
// only decorate, combo boxes named by what they choose.
class QAbstractButton;
class QString;
class QWidget;

// Installs the program's accessible interfaces once; every window's
// construction calls it.
void installScreenReaderSupport();

// The button is an on/off switch: a screen reader meets a toggle button
// called name, pressed while on, with its caption as description. Call
// before anything asks for the button's accessible interface.
void speakAsSwitch(QAbstractButton *button, const QString &name);
// Tells the switch's state (and its new caption) to a screen reader.
void setSwitchSpoken(QAbstractButton *button, bool on);

// The widget only decorates (a hint picture, a shadow under a title): a
// screen reader passes it by. Call right after making the widget.
void hideFromScreenReader(QWidget *widget);

#pragma once
// Helpers the windows share for placing themselves and showing hint pictures.
#include <QLabel>
#include <QPixmap>

class QAbstractButton;
class QPlainTextEdit;
class QTextEdit;

#include <functional>

// Puts a top-level window in the middle of its screen's available area.
void centerOnScreen(QWidget *window);
// Moves a top-level window so that no part of it, frame included, is outside
// its screen's available area (as far as its size allows).
void keepInsideScreen(QWidget *window);
// The frame the window system puts round the window: its own once shown,
// before that the frame of another shown window of the program.
QMargins estimatedFrameMargins(const QWidget *window);

// When the pointer enters target, hint shows the picture picture() answers.
void showHintOver(QWidget *target, QLabel *hint, std::function<QPixmap()> picture);

// A multi-line box where Tab moves on to the next control, as in a one-line
// box, and Ctrl+Tab types a tab.
void tabMovesOn(QPlainTextEdit *box);
void tabMovesOn(QTextEdit *box);

// Return and Enter press the button while it has the focus, as Space does:
// outside a dialog Qt's buttons leave Return alone.
void pressOnReturn(QAbstractButton *button);

#pragma once
// Helpers the windows share for placing themselves and showing hint pictures.
#include <QLabel>
#include <QPixmap>

class QAbstractButton;
class QPlainTextEdit;
class QTextEdit;

#include <functional>

// Puts a top-level window in the middle of its screen.
void centerOnScreen(QWidget *window);

// When the pointer enters target, hint shows the picture picture() answers.
void showHintOver(QWidget *target, QLabel *hint, std::function<QPixmap()> picture);

// A multi-line box where Tab moves on to the next control, as in a one-line
// box, and Ctrl+Tab types a tab.
void tabMovesOn(QPlainTextEdit *box);
void tabMovesOn(QTextEdit *box);

// Return and Enter press the button while it has the focus, as Space does:
// outside a dialog Qt's buttons leave Return alone.
void pressOnReturn(QAbstractButton *button);

#pragma once
// Helpers the windows share for placing themselves and showing hint pictures.
#include <QLabel>
#include <QPixmap>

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

#pragma once
// Helpers the windows share for placing themselves and showing hint pictures.
#include <QLabel>
#include <QPixmap>

#include <functional>

// Puts a top-level window in the middle of its screen.
void centerOnScreen(QWidget *window);

// When the pointer enters target, hint shows the picture picture() answers.
void showHintOver(QWidget *target, QLabel *hint, std::function<QPixmap()> picture);

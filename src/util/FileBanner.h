#pragma once
#include <QStringList>

// The four lines every file of the program starts with; readers skip them
// without looking at them.
QStringList fileBanner();

#pragma once
// The one "Exit Valquor?" question of every window.
#include <functional>

// Whether a Yes writes the last-run record first: the close boxes do, the
// tool windows' own "Exit" buttons do not.
enum class ExitRecord { Keep, Write };

// Asks "Exit Valquor?" (Yes and No, no icon). No changes nothing and answers
// false. Yes writes the last-run record when asked, runs beforeEnd, ends the
// program and answers true: the caller returns at once.
bool ExitValquor(ExitRecord record, const std::function<void()> &beforeEnd = {});

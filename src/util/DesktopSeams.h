#pragma once
// The desktop implementations of the platform seams.

// Installs the real message boxes, shell, program end, clock and HTTP client.
void installDesktopSeams();

#pragma once
// The desktop implementations of the platform seams.

// Installs the real message boxes, shell, program end, clock and HTTP client.
// The sound seam is the sound feature's own: installDesktopMediaGraph().
void installDesktopSeams();

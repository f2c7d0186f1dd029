#pragma once
// Ends the program at once. Nothing is saved here: every setting and stock is
// written when it changes, so an immediate end loses nothing.
#include <QString>

class ProgramEnd
{
public:
    virtual ~ProgramEnd() = default;
    // Never returns. The desktop implementation leaves the process; the test
    // implementation records the call and throws ProgramEnded to unwind.
    [[noreturn]] virtual void end() = 0;
};

struct ProgramEnded
{
};

ProgramEnd &programEnd();
void setProgramEnd(ProgramEnd *impl);

// Shorthand: ends the program now.
[[noreturn]] inline void EndProgram() { programEnd().end(); }

#pragma once
// Ends the program at once. Nothing is saved here: every setting and stock is
// written when it changes, so an immediate end loses nothing.
#include <QString>

class ProgramEnd
{
public:
    virtual ~ProgramEnd() = default;
    // The desktop implementation leaves the process and never returns. The
    // test implementation only records the call and returns, so every caller
    // returns at once after it: nothing may run after the program's end.
    virtual void end() = 0;
    // Whether end() has run. Only a test implementation ever answers true.
    virtual bool ended() const { return false; }
};

ProgramEnd &programEnd();
void setProgramEnd(ProgramEnd *impl);

// Shorthand: ends the program now (the caller returns right after it).
inline void EndProgram() { programEnd().end(); }
// Whether the program has ended (under test, where the end returns): a chain
// of steps that called into another window stops here as the process would.
inline bool ProgramEnded() { return programEnd().ended(); }

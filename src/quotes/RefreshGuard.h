#pragma once
// A refresh walks every stock through the single editor buffer; events pumped
// inside it (timers, clicks) must never start a second one.

namespace RefreshGuard {

// True while a refresh is running.
bool running();

// Marks a refresh as running for its lifetime.
class Scope
{
public:
    Scope();
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;
};

} // namespace RefreshGuard

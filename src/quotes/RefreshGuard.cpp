/*
 * A file-wide flag, raised by Scope's constructor and lowered by its destructor.
 */
#include "RefreshGuard.h"

namespace {
bool g_running = false;
}

namespace RefreshGuard {

bool running() { return g_running; }
Scope::Scope() { g_running = true; }
Scope::~Scope() { g_running = false; }

} // namespace RefreshGuard

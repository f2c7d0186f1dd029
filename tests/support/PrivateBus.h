#pragma once
// A test program that needs a D-Bus session of its own runs itself again
// inside dbus-run-session: the session, its bus daemon and whatever the test
// starts on it end with that run.

// True inside the private session.
bool insidePrivateBus();

// Runs this program again inside a private session with the same arguments
// and answers its exit code (1 when dbus-run-session cannot run).
int runInsidePrivateBus(int argc, char **argv);

#pragma once

#include <functional>

// Turns SIGTERM, SIGINT and SIGHUP (logout, shut-down, a closing terminal) into a call on the UI
// thread, so the program can close the way the window system closes it and keep the user's lists.
void onTerminationSignal(std::function<void()> handler);

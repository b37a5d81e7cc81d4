#pragma once
#include <functional>

namespace varnelo {
// Creates the 71 windows in register order and records them by form name. Only the
// login window is shown; every other window starts hidden.
void registerWindows();
// The program's start-up: the same windows in the same order, but only the login
// window is created before the event loop runs; the others follow as soon as the
// login has been painted (or at the first input, if that comes sooner), so the login
// appears without waiting for them. `ready` runs once all 71 exist.
void startWindows(std::function<void()> ready = {});
// Destroys the registered windows, the last created first, and forgets them.
void destroyWindows();
}

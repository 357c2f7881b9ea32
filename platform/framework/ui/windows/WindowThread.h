// Windows live on the application's thread: Qt's widgets can live nowhere else. Another thread reaches them
// by handle through PostMessage and SendMessage (which runs the window procedure on the windows' thread),
// IsWindow and FromHandle. Any other window operation from another thread is a fault of its caller, and
// debug builds stop there at once, naming the operation.
#pragma once

namespace kw::ui {

// True on the application's thread, and everywhere while there is no application (there are no windows).
bool onWindowThread();
// Stops a debug build when called off the windows' thread; `operation` names what was called.
void requireWindowThread(const char* operation);

} // namespace kw::ui

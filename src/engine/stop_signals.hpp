// SIGTERM and SIGINT end a run the way closing the window does: the game stops at its next
// frame, the screens keep what they keep on closing, the store saves what waits, and the
// program exits with 0. Headless, scripted and windowed runs alike.
#pragma once

namespace gloam::engine {

// Installs the handlers; called once, before any thread starts.
void catchStopSignals();
// A stop signal has arrived.
bool stopRequested();
// The signal that arrived, or 0.
int stopSignal();

}  // namespace gloam::engine

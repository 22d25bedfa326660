#pragma once
// SIGTERM and SIGINT ask a front end to stop. The handler only notes which signal came; the front end's loop
// looks after each step and ends as a closed window or `quit` would, saving what is pending first.

namespace vantorel {

// Installs the handler for both signals, without SA_RESTART: a read blocked on input returns at once.
void InstallStopSignals();
// The signal that asked to stop, or 0.
int StopSignalReceived();

}  // namespace vantorel

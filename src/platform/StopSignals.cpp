#include "platform/StopSignals.h"

#include <signal.h>

#include <csignal>

namespace vantorel {

namespace {

// The one global of the game: a signal handler can reach nothing else, and may only set such a flag.
volatile std::sig_atomic_t g_stopSignal = 0;

void NoteStopSignal(int signal) { g_stopSignal = signal; }

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int StopSignalReceived() { return g_stopSignal; }

}  // namespace vantorel

// Saves two states in turn, for ever, into the directory given: the crash test kills it at random moments.

#include <cstdio>
#include <string>

#include "helpers/SaveStates.h"
#include "state/SaveSystem.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vantorel_save_loop DIR\n");
    return 64;
  }
  const vantorel::SavedState states[2] = {vantorel::testing::RichState(1), vantorel::testing::RichState(2)};
  vantorel::SaveSystem saves(argv[1]);
  saves.Claim();  // as a game does at its start: clears what the run before left
  for (unsigned long n = 0;; ++n) {
    std::string error;
    if (!saves.SavePlayer(states[n % 2], &error)) {
      std::fprintf(stderr, "vantorel_save_loop: %s\n", error.c_str());
      return 1;
    }
  }
}

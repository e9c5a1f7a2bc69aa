// VEXO-NODE: asks a new sysop about the system and writes VEXONODE.TXT.
#include <csignal>
#include <new>

#include "console/Console.h"
#include "console/platform/Platform.h"
#include "flow/Questionnaire.h"

namespace {

// Runs the questionnaire to one of its ends; returns the signal that ended it, or 0.
int Run(vexo::Console& console) {
  try {
    try {
      vexo::RunQuestionnaire(console);
    } catch (const std::bad_alloc&) {
      console.Fail(vexo::Failure::OutOfMemory, {vexo::Operation::Memory, 0});
    }
  } catch (const vexo::ProgramEnd& end) {
    return end.signal;
  }
  return 0;
}

}  // namespace

int main() {
  int signal = 0;
  {
    vexo::Platform platform = vexo::OpenPlatform();
    vexo::Console console(*platform.display, *platform.keyboard);
    signal = Run(console);
    console.Finish();
  }
  // The terminal is restored; now end the way the signal asked for.
  if (signal != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  return 0;
}

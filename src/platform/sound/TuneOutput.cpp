#include "platform/sound/TuneOutput.h"

namespace vexo {

TuneOutput ChooseTuneOutput(SoundChoice choice, bool remote) {
  switch (choice) {
    case SoundChoice::Auto: return remote ? TuneOutput::Bell : TuneOutput::Tones;
    case SoundChoice::Speaker: return TuneOutput::Tones;
    case SoundChoice::Bell: return TuneOutput::Bell;
    case SoundChoice::Off: return TuneOutput::Silence;
  }
  return TuneOutput::Bell;
}

bool IsRemoteLogin(const char* sshConnection, const char* sshTty) {
  const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
  return set(sshConnection) || set(sshTty);
}

}  // namespace vexo

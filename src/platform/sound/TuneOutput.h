// How a terminal sounds the menu's warning tune, from the user's choice and
// where the program runs.
#pragma once

#include "options/PlatformOptions.h"

namespace vexo {

enum class TuneOutput {
  Tones,  // on the sound device; the bell when it cannot play
  Bell,
  Silence,  // the tune's time passes all the same
};

// remote: the terminal is reached over the network, far from the machine's speakers.
TuneOutput ChooseTuneOutput(SoundChoice choice, bool remote);

// Either variable set and not empty means a login over the network.
bool IsRemoteLogin(const char* sshConnection, const char* sshTty);

}  // namespace vexo

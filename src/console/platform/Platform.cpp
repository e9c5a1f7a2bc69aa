#include "console/platform/Platform.h"

#include <unistd.h>

#include "console/platform/BatchDisplay.h"
#include "console/platform/Signals.h"
#include "console/platform/StreamKeyboard.h"

namespace vexo {

Platform OpenPlatform() {
  Signals::Watch();
  Platform platform;
  platform.display = std::make_unique<BatchDisplay>(STDOUT_FILENO);
  platform.keyboard = std::make_unique<StreamKeyboard>(STDIN_FILENO);
  return platform;
}

}  // namespace vexo

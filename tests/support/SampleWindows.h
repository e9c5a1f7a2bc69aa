// The two windows of the introduction, as the screens draw them: known-good
// inputs for the window kit's tests.
#pragma once

#include "screen/Window.h"

namespace vexo::testing {

inline WindowSpec IntroductionWindow() {
  return {.top = 5,
          .left = 7,
          .bottom = 21,
          .right = 72,
          .foreground = 0,
          .background = 3,
          .layout = 0,
          .frameStyle = 1,
          .shadowColor = -1,
          .explodeStyle = 1,
          .label = " What it Does? "};
}

inline WindowSpec FooterWindow() {
  return {.top = 7,
          .left = 20,
          .bottom = 15,
          .right = 70,
          .foreground = 15,
          .background = 1,
          .layout = 3,
          .frameStyle = 4,
          .shadowColor = 0,
          .explodeStyle = 1,
          .label = " What you need to Do "};
}

}  // namespace vexo::testing

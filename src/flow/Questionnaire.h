// The questionnaire's driver and the state its screens share for the whole run.
#pragma once

#include <optional>

#include "console/Console.h"
#include "console/Outbox.h"
#include "flow/Face.h"
#include "output/NodelistEntry.h"
#include "output/SystemDetails.h"
#include "screen/Menu.h"
#include "screen/Window.h"

namespace vexo {

// Whose closing screen it is: the letter's own user, or one it stays away from.
enum class Closing {
  Local,   // at the machine the letter is on: how to send it on
  Remote,  // an applicant served over SSH: the letter stays with this system's sysop
  Caller,  // a door's caller: so for the BBS's sysop, and the letter shown if asked
};

// What the command line asks of the questionnaire.
struct QuestionnaireSettings {
  // The node is reached over the Internet: its host and services are asked,
  // and the data number may be left empty.
  bool internetNode = false;
  Closing closing = Closing::Local;
};

struct Questionnaire {
  Questionnaire(Console& programConsole, Face& programFace, Outbox& letterOutbox,
                QuestionnaireSettings runSettings = {})
      : console(programConsole), face(programFace), outbox(letterOutbox), settings(runSettings) {}
  // The machine: the files and the program's ends; the screen is the face's.
  Console& console;
  Face& face;
  // Where a kept letter goes on to.
  Outbox& outbox;
  QuestionnaireSettings settings;
  bool colorMode = true;
  SystemDetails details;
  // The answers as the letter's nodelist line took them, once it is written.
  NodelistFields nodelistFields;
  // Set whole by each screen of the main sequence (SetWindow); a capability menu
  // takes over the colours, and a shadow colour its row does not name, from the
  // screen before.
  WindowRequest screenWindow;
  MenuColors menuColors;
};

// The letter written and accepted, kept first, so that nothing that becomes
// of the netmail or the operator's command can cost it, then handed to the
// outbox; what became of it there.
LetterSent KeepLetter(Console& console, Outbox& outbox, const SystemDetails& details,
                      const NodelistFields& prepared);

// Runs passes until one of the program's ends; never returns normally. The
// first two run on the full screen.
[[noreturn]] void RunQuestionnaire(Console& console);
[[noreturn]] void RunQuestionnaireWith(Console& console, const QuestionnaireSettings& settings);
// accepted: set to the answers the review accepted, before the closing screen.
// outbox: where the kept letter goes on to; none for nowhere.
[[noreturn]] void RunQuestionnaireOn(Console& console, Face& face, const QuestionnaireSettings& settings,
                                     std::optional<SystemDetails>* accepted = nullptr,
                                     Outbox* outbox = nullptr);

}  // namespace vexo

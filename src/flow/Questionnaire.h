// The questionnaire's driver and the state its screens share for the whole run.
#pragma once

#include "console/Console.h"
#include "console/Outbox.h"
#include "output/NodelistEntry.h"
#include "output/SystemDetails.h"
#include "screen/Menu.h"
#include "screen/Window.h"

namespace vexo {

// What the command line asks of the questionnaire.
struct QuestionnaireSettings {
  // The node is reached over the Internet: its host and services are asked,
  // and the data number may be left empty.
  bool internetNode = false;
};

struct Questionnaire {
  Questionnaire(Console& programConsole, Outbox& letterOutbox, QuestionnaireSettings runSettings = {})
      : console(programConsole), outbox(letterOutbox), settings(runSettings) {}
  Console& console;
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

// Runs passes until one of the program's ends; never returns normally.
[[noreturn]] void RunQuestionnaire(Console& console);
[[noreturn]] void RunQuestionnaireWith(Console& console, const QuestionnaireSettings& settings);
[[noreturn]] void RunQuestionnaireWith(Console& console, Outbox& outbox,
                                       const QuestionnaireSettings& settings);

}  // namespace vexo

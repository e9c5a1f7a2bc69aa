// A console over the fake ports, with helpers to read the screen like a person.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/Console.h"
#include "platform/batch/ScreenText.h"
#include "support/FakePorts.h"

namespace vexo::testing {

class ConsoleTest : public ::testing::Test {
 protected:
  // Row text (UTF-8), columns first to last inclusive, 1-based.
  std::string Row(int row, int first = 1, int last = 80) const;
  // The row's text without its trailing blanks.
  std::string Line(int row) const;
  std::uint8_t AttributeAt(int row, int column) const;
  // Dots in 7 on 0 everywhere, so that every cell written afterwards shows.
  void FillWithDots();
  std::uint8_t CharacterAt(int row, int column) const;

  // Clears the screen, runs the call and returns the fatal report's message
  // line, or "" if the call did not end the program.
  template <typename Call>
  std::string EndingReport(Call call);
  // True when the call ended the program.
  template <typename Call>
  bool Ends(Call call);

  ScriptedKeyboard keyboard;
  RecordingDisplay display;
  FakeFileSystem files;
  Console console{display, keyboard, files};
};

template <typename Call>
bool ConsoleTest::Ends(Call call) {
  try {
    call();
  } catch (const ProgramEnd&) {
    return true;
  }
  return false;
}

template <typename Call>
std::string ConsoleTest::EndingReport(Call call) {
  console.ClearScreen();
  if (!Ends(call)) return "";
  for (int row = 1; row <= 25; ++row)
    if (Line(row).find(" in module ") != std::string::npos) return Line(row);
  return "(no report)";
}

}  // namespace vexo::testing

// Runs whole sessions of the program on the scripted console for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "requests/dialogue_request.h"
#include "support/recording_printer.h"
#include "support/scripted_device.h"

namespace testing_support {

// One scripted run: type lines, run the program, read the screen back.
struct Session {
  testing_support::ScriptedDevice device;
  console::Console console{device};
  testing_support::RecordingPrinter printer;
  requests::DialogueRequest options;  // the command line's; none by default
  int status = -1;

  // Queues each line followed by Enter.
  Session& Lines(const std::vector<std::string>& lines);
  Session& Line(std::string_view line);
  // Runs the program to its end and keeps the exit status.
  int Run();

  std::string Row(int row) const { return console.screen().RowText(row); }
  std::string ScreenText() const { return console.screen().Text(); }
  const std::string& Transcript() const { return device.transcript(); }
};

// The answers that take a session through the introduction, colour on or off
// ("Y" or "N"), up to the first question.
std::vector<std::string> IntroductionAnswers(const std::string& colour);

}  // namespace testing_support

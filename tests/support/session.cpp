#include "support/session.h"

#include "driver/program.h"

namespace testing_support {

Session& Session::Lines(const std::vector<std::string>& lines) {
  device.TypeLines(lines);
  return *this;
}

Session& Session::Line(std::string_view line) {
  device.TypeLine(line);
  return *this;
}

int Session::Run() {
  status = driver::RunProgram(console, printer, options);
  return status;
}

std::vector<std::string> IntroductionAnswers(const std::string& colour) {
  // colour question, the key at "Press any key", the caps-lock answer
  return {colour, "", "Y"};
}

}  // namespace testing_support

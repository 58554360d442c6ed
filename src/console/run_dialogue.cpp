/*
 * Turns a runtime error or a break thrown inside the dialogue into closing lines and an exit
 * status, and finishes the console only after those lines are written.
 */
#include "console/run_dialogue.h"

#include "console/runtime_error.h"

namespace console {

int RunDialogue(Console& con, const std::function<void()>& dialogue) {
  int status = 0;
  try {
    dialogue();
  } catch (const RuntimeError& error) {
    con.WriteClosingLine(error.Message(), true);
    if (!error.reason.empty()) {
      con.WriteClosingLine(error.reason);  // a print command's own words
    }
    status = error.number;
  } catch (const BreakRequested&) {
    con.WriteClosingLine("^C", false);
    status = kBreakExitStatus;
  }
  con.Finish();
  return status;
}

}  // namespace console

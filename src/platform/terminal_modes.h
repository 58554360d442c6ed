// The terminal's modes while the program runs, and their undo. Entering saves
// the modes the program found (once) and makes the keyboard raw: no echo, no
// line editing, no signals from Ctrl-C or Ctrl-Z (they arrive as bytes), no
// CR-to-LF translation, no output processing. Leaving tidies the screen
// (colours reset, cursor shown, cursor on the row below the last one used)
// and puts the saved modes back. Leaving is async-signal-safe and guarded, so
// the signal handlers may run it, and running it twice does no harm.
// The terminal is one per process, so this state is too.
#pragma once

namespace platform {

// Saves the modes of the keyboard's terminal on the first call, then enters
// raw mode; false (and nothing changed) when inputFd is not a terminal. The
// tidying of LeaveRawMode is written to outputFd.
bool EnterRawMode(int inputFd, int outputFd);
// Leaves raw mode; does nothing when not in it. Usable as the restore hook.
void LeaveRawMode();
// The terminal row (from 1) of the last line in use; LeaveRawMode puts the
// cursor at the start of the row below it.
void SetExitRow(int row);

}  // namespace platform

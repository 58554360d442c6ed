// The process's signal handling. Handlers only record a flag, wake the
// console through a pipe, or restore the terminal; the console acts on the
// flags at its next operation or wait.
//   SIGINT                    records the break key
//   SIGWINCH                  records a resize
//   SIGCONT                   records a resume (the screen must be redrawn)
//   SIGTSTP                   runs the restore hook, stops the process with
//                             the default action, records a resume
//   SIGTERM, SIGHUP, SIGQUIT,
//   and the crash signals     run the restore hook, then re-raise the signal
//                             with its default action so the parent sees it
//   SIGPIPE, SIGXFSZ          ignored: a write to a closed pipe, or past the
//                             file-size limit, fails and is reported as such
// SIGHUP and SIGTSTP stay ignored when the program was started with them
// ignored (nohup, a shell without job control).
// Every handler that records something also writes one byte to the wake
// pipe, so a wait on the keyboard that polls the pipe too cannot miss it.
#pragma once

namespace platform {

// An async-signal-safe function that puts the terminal back as it was; it
// must be harmless to run more than once.
using RestoreHook = void (*)();

// Installs the handlers; call before the terminal is changed.
void InstallSignalHandlers();
// The hook run by the fatal-signal and stop handlers; nullptr for none.
void SetRestoreHook(RestoreHook hook);
// True once SIGINT arrived; stays true.
bool BreakSignalled();
// True when SIGWINCH arrived since the last call.
bool TakeResizeSignal();
// True when the process was continued (after a stop) since the last call.
bool TakeResumeSignal();
// The read end of the wake pipe (readable after a recorded signal), or -1.
int SignalWakeFd();
// Empties the wake pipe.
void DrainSignalWake();
// False when the program may not stop itself (it started with SIGTSTP
// ignored), so Ctrl-Z must do nothing.
bool CanSuspend();
// Stops the process as Ctrl-Z would under a shell, through the SIGTSTP
// handler; returns once continued, with a resume recorded.
void SuspendProcess();

}  // namespace platform

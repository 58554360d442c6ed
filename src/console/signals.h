// The process's signal handling. Handlers only record a flag or restore the
// terminal; the console acts on the flags at its next operation.
//   SIGINT                    records the break key
//   SIGTERM, SIGHUP, SIGQUIT,
//   and the crash signals     run the restore hook, then re-raise the signal
//                             with its default action so the parent sees it
//   SIGPIPE                   ignored: a failed write is reported as such
#pragma once

namespace console {

// An async-signal-safe function that puts the terminal back as it was.
using RestoreHook = void (*)();

// Installs the handlers; call before the terminal is changed.
void InstallSignalHandlers();
// The hook run by the fatal-signal handlers; nullptr for none.
void SetRestoreHook(RestoreHook hook);
// True once SIGINT arrived; stays true.
bool BreakSignalled();

}  // namespace console

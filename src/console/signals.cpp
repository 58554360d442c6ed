/*
 * Turns signals into a flag to poll or, for fatal ones, into a terminal restore followed by the
 * default action.
 */
#include "console/signals.h"

#include <signal.h>

#include <atomic>

namespace console {

namespace {

volatile sig_atomic_t breakFlag = 0;
std::atomic<RestoreHook> restoreHook{nullptr};

void OnBreak(int) { breakFlag = 1; }

void OnFatal(int signal) {
  // The exchange empties the hook first, so a second fatal signal, even one raised inside the
  // hook, cannot run it again.
  if (RestoreHook hook = restoreHook.exchange(nullptr)) {
    hook();
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  // No SA_RESTART for the break: a blocked read must return and see it.
  Handle(SIGINT, OnBreak, 0);
  for (int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    // SA_NODEFER leaves the signal unblocked, so raise acts at once.
    Handle(signal, OnFatal, SA_RESETHAND | SA_NODEFER);
  }
  Handle(SIGPIPE, SIG_IGN, 0);
}

void SetRestoreHook(RestoreHook hook) { restoreHook.store(hook); }

bool BreakSignalled() { return breakFlag != 0; }

}  // namespace console

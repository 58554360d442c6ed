#include "platform/signals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace platform {

namespace {

// Lock-free atomics, so handlers may set them and the console take them.
std::atomic<bool> breakFlag{false};
std::atomic<bool> resizeFlag{false};
std::atomic<bool> resumeFlag{false};
std::atomic<bool> suspendAllowed{false};
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<RestoreHook> restoreHook{nullptr};
int wakePipe[2] = {-1, -1};

void Wake() {
  if (wakePipe[1] >= 0) {
    const char byte = 0;
    // A full pipe already wakes the reader.
    [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
  }
}

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

bool StartedIgnored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void OnBreak(int) {
  const int savedErrno = errno;
  breakFlag.store(true);
  Wake();
  errno = savedErrno;
}

void OnResize(int) {
  const int savedErrno = errno;
  resizeFlag.store(true);
  Wake();
  errno = savedErrno;
}

void OnContinue(int) {
  const int savedErrno = errno;
  resumeFlag.store(true);
  Wake();
  errno = savedErrno;
}

void OnStop(int signal) {
  const int savedErrno = errno;
  if (RestoreHook hook = restoreHook.load()) {
    hook();
  }
  // Stop with the default action, which a handler cannot do by returning:
  // unblock the signal, raise it, and take the handler back once continued.
  Handle(signal, SIG_DFL, 0);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  Handle(signal, OnStop, 0);
  resumeFlag.store(true);
  Wake();
  errno = savedErrno;
}

void OnFatal(int signal) {
  if (RestoreHook hook = restoreHook.exchange(nullptr)) {
    hook();
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

void InstallSignalHandlers() {
  if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    wakePipe[0] = wakePipe[1] = -1;  // waits then rely on EINTR alone
  }
  // No SA_RESTART: a blocked read or wait must return and see the flag.
  Handle(SIGINT, OnBreak, 0);
  Handle(SIGWINCH, OnResize, 0);
  Handle(SIGCONT, OnContinue, 0);
  if (!StartedIgnored(SIGTSTP)) {
    Handle(SIGTSTP, OnStop, 0);
    suspendAllowed.store(true);
  }
  for (int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    if (signal == SIGHUP && StartedIgnored(SIGHUP)) {
      continue;
    }
    Handle(signal, OnFatal, SA_RESETHAND | SA_NODEFER);
  }
  Handle(SIGPIPE, SIG_IGN, 0);
  Handle(SIGXFSZ, SIG_IGN, 0);
}

void SetRestoreHook(RestoreHook hook) {
  restoreHook.store(hook);
}

bool BreakSignalled() {
  return breakFlag.load();
}

bool TakeResizeSignal() {
  return resizeFlag.exchange(false);
}

bool TakeResumeSignal() {
  return resumeFlag.exchange(false);
}

int SignalWakeFd() {
  return wakePipe[0];
}

void DrainSignalWake() {
  if (wakePipe[0] < 0) {
    return;
  }
  char bytes[64];
  while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

bool CanSuspend() {
  return suspendAllowed.load();
}

void SuspendProcess() {
  if (suspendAllowed.load()) {
    ::raise(SIGTSTP);
  }
}

}  // namespace platform

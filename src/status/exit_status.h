// The program's exit statuses: the one table of what each status means, for
// every command and the dialogue. The numbers follow the BSD sysexits where a
// command fails on its input or output (65, 66, 73, 74), 2 for a bad command
// line as most GNU tools do, and the runtime error numbers of the dialogue
// (2, 3 and 5 opening the printer, 100 reading, 101 writing, 255 the break
// key). The README's and the manual page's tables list exactly these.
#pragma once

#include <array>

namespace status {

inline constexpr int kSuccess = 0;
// A bad command line: an unknown option, a missing value, an option that
// does not apply to the command given.
inline constexpr int kUsage = 2;
// Bad data: a refused race file, a file that is no form book, a damaged book.
inline constexpr int kDataError = 65;  // EX_DATAERR
// An input that cannot be read: a race file, a form book that does not exist.
inline constexpr int kNoInput = 66;  // EX_NOINPUT
// An output that cannot be made: a save folder that cannot be made.
inline constexpr int kCannotCreate = 73;  // EX_CANTCREAT
// Reading or writing failed: a read-only book or folder, a full disk, an
// analysis or listing that could not be written.
inline constexpr int kIoError = 74;  // EX_IOERR
// The dialogue's runtime errors: the printer could not be opened (file not
// found, path not found, access denied), the keyboard could not be read,
// the screen or the printer could not be written.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kReadFault = 100;
inline constexpr int kWriteFault = 101;
// The break key, Ctrl-C.
inline constexpr int kBreak = 255;

// Every status the program can end with, each once, smallest first.
// (kFileNotFound is kUsage's number.)
inline constexpr std::array<int, 11> kAllStatuses = {
    kSuccess,      kUsage,   kPathNotFound, kAccessDenied, kDataError, kNoInput,
    kCannotCreate, kIoError, kReadFault,    kWriteFault,   kBreak};

}  // namespace status

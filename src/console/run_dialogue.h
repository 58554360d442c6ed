// RunDialogue: a whole dialogue on the console, from its first screen to the
// console's finish, ended early by a failed console or printer operation or
// by the break key.
#pragma once

#include <functional>

#include "console/console.h"

namespace console {

// Runs dialogue. A runtime error ends it with "Runtime error NNN at
// LOCATION" (and, on the line after, what the failed part said itself) and
// status NNN; the break key with "^C" and status 255. The console is
// finished whichever way the dialogue ends; 0 when it ran to its end.
int RunDialogue(Console& con, const std::function<void()>& dialogue);

}  // namespace console

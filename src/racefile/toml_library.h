// The TOML library (toml++) as the race files include it: every file that
// uses it includes it through here, so that all see it built the same way.
//
// The headers are the system's, copied into the build tree with one fix of
// the library applied (cmake/TomlPlusPlus.cmake): its test for whitespace
// outside ASCII had no answer for most characters. The check below fails to
// compile on the headers without the fix, so the unfixed library cannot be
// taken by mistake.
//
// The library checks its own assumptions with assert in a debug build and,
// with NDEBUG, hands them to the compiler as facts (__builtin_assume under
// clang). Some do not hold for every input: "[#" as a table header, "x = [ }"
// or a date with a '*' in it reach a check that fails, although the code
// after it refuses the text with a message of its own. So the checks are
// neither asserted nor assumed, in any build: the library then refuses such
// a file as it does any other bad TOML.
#pragma once

#ifdef NDEBUG
#define TURFOMEX_TOML_NDEBUG
#undef NDEBUG
#endif
#define TOML_ASSERT(expr) static_cast<void>(0)
#include <toml++/toml.h>
#ifdef TURFOMEX_TOML_NDEBUG
#define NDEBUG
#undef TURFOMEX_TOML_NDEBUG
#endif

static_assert(!toml::impl::is_non_ascii_horizontal_whitespace(U'\u00e9') &&
                  !toml::impl::is_non_ascii_horizontal_whitespace(U'\u3001') &&
                  toml::impl::is_non_ascii_horizontal_whitespace(U'\u3000'),
              "toml++ without the whitespace fix of cmake/tomlplusplus-whitespace.patch");

// One run of the ANSI painter driven by arbitrary bytes: the bytes are read
// as a sequence of changes to the screen model (windows, text, line ends,
// colours, clears), of paints, and of changes to the terminal (its size, its
// way of erasing, a resume that leaves it showing something else). After
// every paint the model terminal must have understood every byte and show
// exactly the model, and a second paint must send nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace testing_support {

// Empty when every paint held; otherwise what went wrong at the first that
// did not.
std::string RunPaintSession(const uint8_t* data, std::size_t size);

}  // namespace testing_support

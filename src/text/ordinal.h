// Ordinal numbers as the report and the listings write them: 1st, 2nd, 3rd,
// 4th, ..., 11th, 12th, 13th, 21st.
#pragma once

#include <string>

namespace text {

std::string Ordinal(int number);

}  // namespace text

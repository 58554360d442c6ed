// Folded, Stripped and UpperCaseWords, the text rules by which the results
// reader compares the words of a file and keeps its names (see text/folded.h),
// as the reader's own.
#pragma once

#include "text/folded.h"

namespace resultsfile {

using text::Folded;
using text::Stripped;
using text::UpperCaseWords;

}  // namespace resultsfile

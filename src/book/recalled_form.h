// The form the book offers for a horse of today's race, as the recall makes
// it (recall/recalled_form.h), under the book's names.
#pragma once

#include "recall/recalled_form.h"

namespace book {

using recall::HorseCandidate;
using recall::RecalledForm;
using recall::RecalledRun;
using recall::RunSource;

}  // namespace book

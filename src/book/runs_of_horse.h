// The runs the book holds for a horse and their merge into the form offered
// for a race, as the recall defines them (recall/runs_of_horse.h,
// recall/recall_from.h), under the book's names.
#pragma once

#include "recall/recall_from.h"
#include "recall/runs_of_horse.h"

namespace book {

using recall::HorseIdentity;
using recall::ImportedAppearance;
using recall::KeptAppearance;
using recall::NewerImported;
using recall::RecallFrom;
using recall::RunsOfHorse;

}  // namespace book

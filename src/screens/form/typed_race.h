// A past race as the punter typed it: the form entry filled from one (a race
// file or the form book brings it back for review), and one read back from
// the entry once its review is over.
#pragma once

#include <cstdint>

#include "racecard/typed_race.h"
#include "screens/form/form_entry.h"

namespace form_screens {

// Puts race k into the entry as if it had just been typed: its record and the
// typed answers that its review screen shows. The date goes to race 1 from
// whichever race carries it, as the date question does.
void FillTypedRace(FormEntry& entry, int16_t k, const racecard::TypedPastRace& typed,
                   char flatAnswer);

// Race k as the entry holds it after its review. The date is the entry's
// date, which belongs to race 1 only.
racecard::TypedPastRace TypedRace(const FormEntry& entry, int16_t k);

}  // namespace form_screens

// Every run of the book read once into the recall's index
// (recall/form_index.h), under the book's names; FormBook::ReadFormIndex
// reads it.
#pragma once

#include "recall/form_index.h"

namespace book {

using recall::FormIndex;
using recall::ImportedFormRow;

}  // namespace book

// The program: start-up, the race loop and exit, run on a console and a
// printer channel that the caller chose. main and the tests call RunProgram.
#pragma once

#include "book/form_book.h"
#include "calibrated/book_model.h"
#include "console/console.h"
#include "console/printer_channel.h"
#include "requests/dialogue_request.h"

namespace driver {

// Runs one whole session and returns its exit status: 0 after the farewell,
// the error number after a runtime error, 255 after the break key. The
// runtime error line or "^C" is written on the console before returning.
// The options are those of the command line; none gives the plain dialogue.
// With a form book, every race analysed is kept in it and the races it knows
// of a horse are offered at its past-race entry. With a model of the book
// (--calibrated), each race's calibrated prices follow on a page of their
// own.
int RunProgram(console::Console& console, console::PrinterChannel& printer,
               const requests::DialogueRequest& options = {}, book::FormBook* formBook = nullptr,
               const calibrated::BookModel* calibration = nullptr);

}  // namespace driver

// The console around a run: standard output and error, and the window that
// Windows opens for a program started from Explorer, which closes as soon
// as the program ends.
#pragma once

#include <cstddef>
#include <cstdio>

#include "report.h"

namespace dialsheet {

// What the platform says about the program's console.
struct ConsoleFacts {
  bool on_windows = false;
  // wine gives a program started from a terminal a console of its own
  // whoever started it, script or not, so there the count says nothing.
  bool under_wine = false;
  // Processes attached to the console, the program included: 1 when the
  // console was made for the program alone, as for a double-click in
  // Explorer; more when it belongs to a prompt or a script; 0 for none.
  unsigned long console_processes = 0;
  bool input_is_console = false;  // false when standard input is redirected
};

// Asks the platform; on Linux the answer never leads to a wait.
ConsoleFacts read_console_facts();

// Whether to hold the window open until Enter: only on Windows itself, not
// under wine, only when the program owns its console window alone and reads
// its input from it, and only when there is something on it to read.
bool should_wait(const ConsoleFacts& facts, bool printed);

// Makes standard output and error write LF as LF on every platform, so that
// both builds print the same bytes.
void set_up_standard_output();

// Writes the text (UTF-8) to the stream: on a Windows console through the
// console's own UTF-16 call, so that every letter of a name shows; anywhere
// else as the bytes they are.
void write_message_text(std::FILE* stream, const char* text, std::size_t size);

// Prints the report to the stream, waits for Enter when should_wait says
// so, and returns status.
int finish(const Report& report, std::FILE* stream, int status);

}  // namespace dialsheet

/*
 * Prints a report and then, if the window would close with the program, holds it open until a line
 * of input ends.
 */
#include "console.h"

namespace dialsheet {

namespace {

// Until Enter or the end of the input, whichever comes first.
void wait_for_enter() {
  std::fputs("Press Enter to close this window.\n", stderr);
  std::fflush(stderr);
  // An int, so that EOF stays distinct from every byte.
  int c = 0;
  do {
    c = std::getchar();
  } while (c != '\n' && c != EOF);
}

}  // namespace

bool should_wait(const ConsoleFacts& facts, bool printed) {
  return facts.on_windows && !facts.under_wine && printed && facts.input_is_console &&
         facts.console_processes == 1;
}

int finish(const Report& report, std::FILE* stream, int status) {
  const bool printed = report.size > 0;
  if (printed) {
    write_message_text(stream, report.text, report.size);
  }
  // An empty report makes printed false, so there is no wait.
  if (should_wait(read_console_facts(), printed)) {
    wait_for_enter();
  }
  return status;
}

}  // namespace dialsheet

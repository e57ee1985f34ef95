// The command line as UTF-8 on every platform. Windows hands a program its
// arguments in the ANSI code page, which cannot spell every file name (a
// Cyrillic folder on a Czech Windows), so there they are read as UTF-16.
#pragma once

#include <cstddef>

namespace dialsheet {

#ifdef _WIN32
// Windows' command line holds at most 32,767 UTF-16 units, each at most
// three bytes of UTF-8, and so at most half as many arguments.
constexpr std::size_t kCommandLineUnits = 32768;
#endif

struct CommandLine {
  int argc = 0;  // the program's name included, as main has it
  const char* const* argv = nullptr;
#ifdef _WIN32
  char text[3 * kCommandLineUnits];
  const char* arguments[kCommandLineUnits / 2 + 1];
#endif
};

// main's arguments, or on Windows the same read as UTF-16 and converted.
void read_command_line(int argc, char** argv, CommandLine& line);

}  // namespace dialsheet

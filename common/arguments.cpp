/*
 * Sorts the arguments into one request and prints nothing itself; one bad argument rejects the
 * whole line.
 */
#include "arguments.h"

#include <cstring>

#include "file_place.h"

namespace dialsheet {

Request read_request(int argc, const char* const* argv) {
  if (argc == 2) {
    const char* argument = argv[1];
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0 ||
        std::strcmp(argument, "/?") == 0) {
      return Request::kHelp;
    }
    if (std::strcmp(argument, "--version") == 0) {
      return Request::kVersion;
    }
  }
  // With no arguments the loop is skipped and the answer is kRun; "--help" beside another argument
  // is tested as a file name.
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (argument[0] == '\0' || (argument[0] == '-' && !name_taken(argument))) {
      return Request::kUnknown;
    }
  }
  return Request::kRun;
}

}  // namespace dialsheet

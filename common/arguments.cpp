/*
 * Maps the command line to a request by exact, case-sensitive comparison; a second argument turns
 * even a known option into kUnknown, and an argc of 0 still means kRun.
 */
#include "arguments.h"

#include <cstring>

namespace dialsheet {

Request read_request(int argc, const char* const* argv) {
  if (argc <= 1) {
    return Request::kRun;
  }
  if (argc > 2) {
    return Request::kUnknown;
  }
  const char* argument = argv[1];
  if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0 ||
      std::strcmp(argument, "/?") == 0) {
    return Request::kHelp;
  }
  if (std::strcmp(argument, "--version") == 0) {
    return Request::kVersion;
  }
  return Request::kUnknown;
}

}  // namespace dialsheet

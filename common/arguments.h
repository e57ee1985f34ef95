// The command line: both programs take no file names, only a request for
// their usage or version.
#pragma once

namespace dialsheet {

enum class Request {
  kRun,      // no argument: the program's work
  kHelp,     // "--help", "-h" or "/?": the usage on standard output
  kVersion,  // "--version"
  kUnknown,  // anything else, such as a file dropped onto the program
};

Request read_request(int argc, const char* const* argv);

}  // namespace dialsheet

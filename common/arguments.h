// The command line: the files to work on, or a request for the usage or
// the version.
#pragma once

namespace dialsheet {

enum class Request {
  kRun,      // the program's work, on the files named, if any
  kHelp,     // "--help", "-h" or "/?" alone: the usage on standard output
  kVersion,  // "--version" alone
  kUnknown,  // an option the program does not know, or an empty argument
};

// Every argument after the program's name that is not a request names a
// file; one that starts with "-" does so only when something of that name
// exists.
Request read_request(int argc, const char* const* argv);

}  // namespace dialsheet

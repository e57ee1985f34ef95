// One end-to-end case: a folder holding the input files, an "expect" folder
// with the files the runs must leave, and a "run" file with the steps.
// "expect-stdout" and "expect-stderr" beside them hold what the runs print,
// all runs together; without them the runs must print nothing. Where wine
// cannot give a Windows program the reason Linux gives (it has no limit on
// file sizes of its own), "expect-stderr-wine" holds what it prints there.
// A link whose name is among the expected files must be replaced by that
// file, its target left as it was.
// A folder of the case (other than "expect") is an input folder, copied
// with the files in it, and "expect" may hold folders of the same names.
// In the steps and the expected output "@FOLDER@" stands for the case's
// folder as the program names it: "/tmp/.../work" on Linux, and
// "Z:\tmp\...\work" under wine, where a path in a step is then written
// with backslashes and the printed paths are read back with slashes.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace e2e {

struct Run {
  std::string program;  // "list2html" or "vcf2list"
  std::vector<std::string> arguments;
  int status;  // expected exit status; -1 is written as 255
};

struct Case {
  std::string name;
  std::vector<Run> runs;
  std::map<std::string, std::string> inputs;    // file name (with its folders) -> bytes
  std::map<std::string, std::string> expected;  // file name -> bytes, the files the runs write
  std::string expected_stdout;                  // what the runs print, the same on every platform
  std::string expected_stderr;
  std::string expected_stderr_wine;          // the same as expected_stderr unless the case says otherwise
  std::vector<std::string> folders;          // names made as empty folders
  std::map<std::string, std::string> links;  // name -> link target
  std::vector<std::string> gone;             // inputs the runs remove
  long file_size_limit = -1;                 // bytes, or -1
  long open_file_limit = -1;
  bool linux_only = false;
  bool input_terminal = false;  // standard input is a terminal, with Enter typed ahead
};

// The whole file, byte for byte; empty when it cannot be read.
std::string read_bytes(const std::filesystem::path& path);

// Reads every case under root; stops the process with a message on a
// malformed case, so a broken fixture never passes quietly.
std::vector<Case> read_cases(const std::string& root);

}  // namespace e2e

// What a program tells its user: a few lines of text, UTF-8 where they name
// files, built in memory and printed at the end of the run in one go.
#pragma once

#include <cstddef>
#include <initializer_list>

namespace dialsheet {

// Room for the longest thing a program prints: its usage, or all of its
// warnings at once, each naming a folder and a few files by their full
// paths. Text beyond it is dropped, never written past the end.
constexpr std::size_t kReportSize = 16384;

struct Report {
  char text[kReportSize];
  std::size_t size = 0;
};

// Room for a count as decimal text: up to 20 digits, a sign and the NUL.
constexpr std::size_t kCountSize = 24;

// Appends the parts and a line end.
void add_line(Report& report, std::initializer_list<const char*> parts);

// Appends text as it stands, line ends included.
void add_text(Report& report, const char* text);

// count as decimal text, in a buffer of kCountSize. Counts of a file's
// lines are 64-bit on every platform (long is 32 on Windows), so that no
// file makes them wrap.
const char* count_text(long long count, char (&buffer)[kCountSize]);

// Why something failed, in our own words for an errno value, so that the
// text is the same whichever C library the program runs on.
const char* reason_text(int error);

// "PROGRAM (DialSheet) VERSION".
void add_version_line(Report& report, const char* program);

// The line that comes before the usage when an argument is not known.
void add_unknown_argument_line(Report& report, const char* program);

}  // namespace dialsheet

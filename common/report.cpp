/*
 * Builds a program's messages in a fixed buffer. Lines go through add_line, which hands each part
 * and then the line end to add_text, the one place here that writes into a Report. No NUL is
 * added, so report.size alone marks where the text ends.
 */
#include "report.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace dialsheet {

void add_text(Report& report, const char* text) {
  // size never passes kReportSize, so this cannot wrap; a full report gives 0.
  const std::size_t room = kReportSize - report.size;
  std::size_t size = std::strlen(text);
  if (size > room) {
    size = room;
  }
  std::memcpy(report.text + report.size, text, size);
  report.size += size;
}

void add_line(Report& report, std::initializer_list<const char*> parts) {
  for (const char* part : parts) {
    add_text(report, part);
  }
  add_text(report, "\n");
}

// Fills the buffer from its end, so the result starts inside buffer and lasts only as long as it.
const char* count_text(long long count, char (&buffer)[kCountSize]) {
  char* p = buffer + kCountSize;
  *--p = '\0';
  const bool negative = count < 0;
  // Negated as unsigned, because the lowest long long has no positive counterpart.
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(count) : static_cast<unsigned long long>(count);
  // Divided by ten as four pieces of 16 bits, most significant first, so
  // that each step stays within 32 bits: on a 32-bit platform a 64-bit
  // division would pull the compiler's library routines into the program.
  constexpr int kPieces = 4;
  std::uint32_t pieces[kPieces];
  for (int i = 0; i < kPieces; ++i) {
    pieces[i] = static_cast<std::uint32_t>(magnitude >> (16 * (kPieces - 1 - i))) & 0xFFFFU;
  }
  // True at first, so that 0 still gives one digit.
  bool left = true;
  while (left) {
    std::uint32_t rest = 0;
    left = false;
    for (std::uint32_t& piece : pieces) {
      // rest is at most 9, so the quotient fits 16 bits again. For 65546 the last pieces are 1 and
      // 10: 1 leaves rest 1, then 65546 gives 6554 and the digit 6.
      const std::uint32_t value = rest << 16 | piece;
      piece = value / 10;
      rest = value % 10;
      left = left || piece != 0;
    }
    *--p = static_cast<char>('0' + rest);
  }
  if (negative) {
    *--p = '-';
  }
  return p;
}

const char* reason_text(int error) {
  switch (error) {
    case ENOENT:
      return "No such file or directory";
    case EACCES:
    case EPERM:
      return "Access denied";
    case EISDIR:
      return "It is a folder";
    case ENOSPC:
      return "The disk is full";
#ifdef EDQUOT
    case EDQUOT:
      return "The disk quota is used up";
#endif
    case EFBIG:
      return "The file has grown too large";
    case EMFILE:
    case ENFILE:
      return "Too many files are open";
    case EROFS:
      return "The disk is read-only";
    case EIO:
      return "The disk or device reported an error";
    case EBUSY:
      return "The file is in use";
    case ENOMEM:
      return "Not enough memory";
    case ENAMETOOLONG:
      return "The name is too long";
    default:
      return "Unexpected error";
  }
}

void add_version_line(Report& report, const char* program) {
  // The version must be a string literal, joined to the text before it at compile time.
  add_line(report, {program, " (DialSheet) " DIALSHEET_VERSION});
}

void add_unknown_argument_line(Report& report, const char* program) {
  add_line(
      report,
      {program,
       ": unknown argument: the only options are --help and --version, and any other argument names a file"});
}

}  // namespace dialsheet

#include "report.h"

#include <cerrno>
#include <cstring>

namespace dialsheet {

void add_text(Report& report, const char* text) {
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

const char* count_text(long long count, char (&buffer)[kCountSize]) {
  char* p = buffer + kCountSize;
  *--p = '\0';
  const bool negative = count < 0;
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(count) : static_cast<unsigned long long>(count);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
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
  add_line(report, {program, " (DialSheet) " DIALSHEET_VERSION});
}

void add_unknown_argument_line(Report& report, const char* program) {
  add_line(
      report,
      {program,
       ": unknown argument: the only options are --help and --version, and any other argument names a file"});
}

}  // namespace dialsheet

#include "vcard_look.h"

#include <cerrno>

#include "file_open.h"

namespace dialsheet {

namespace {

constexpr char kBegin[] = "begin:vcard";
constexpr std::size_t kBeginSize = sizeof kBegin - 1;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The text at data, one character every step bytes; with a step of 2 the
// bytes between the characters are the zero halves of UTF-16 units, which
// lie after each character in little-endian order and before it in
// big-endian, and so between any two of them in both.
bool begins_here(const char* data, std::size_t size, std::size_t step) {
  if ((kBeginSize - 1) * step >= size) {
    return false;
  }
  for (std::size_t k = 0; k < kBeginSize; ++k) {
    if (lower(data[k * step]) != kBegin[k] || (k > 0 && step == 2 && data[k * step - 1] != '\0')) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool looks_like_vcard(const char* data, std::size_t size) {
  for (std::size_t at = 0; at < size; ++at) {
    if (lower(data[at]) == 'b' &&
        (begins_here(data + at, size - at, 1) || begins_here(data + at, size - at, 2))) {
      return true;
    }
  }
  return false;
}

bool file_looks_like_vcard(const char* name, char (&look)[kVcardLook], int& error) {
  std::FILE* file = open_for_reading(name);
  if (file == nullptr) {
    error = errno;
    return false;
  }
  errno = 0;
  const std::size_t size = std::fread(look, 1, sizeof look, file);
  error = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
  std::fclose(file);
  return error == 0 && looks_like_vcard(look, size);
}

}  // namespace dialsheet

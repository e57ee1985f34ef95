// What the fuzz targets check beyond the sanitizers: properties every output
// has, whatever the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzz {

// Stops the run the way a sanitizer does, so libFuzzer keeps the input.
inline void require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
  }
}

inline bool starts_with(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

inline bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Occurrences of needle in the bytes, overlapping ones too. Compared byte by
// byte: memcmp would feed libFuzzer's comparison hooks and slow it down.
inline int count_of(const char* bytes, std::size_t size, const char* needle) {
  const std::size_t length = std::strlen(needle);
  int count = 0;
  const char* const end = bytes + size;
  for (const char* at = bytes;
       (at = static_cast<const char*>(std::memchr(at, needle[0], end - at))) != nullptr; ++at) {
    std::size_t i = 1;
    while (i < length && at + i < end && at[i] == needle[i]) {
      ++i;
    }
    count += i == length ? 1 : 0;
  }
  return count;
}

// Every page, with or without a template, has the fixed head and end.
inline void require_page_frame(const std::string& page) {
  require(starts_with(page,
                      "<html><head><title>DialSheet</title>\n"
                      "<meta http-equiv='content-type' content='text/html; charset=windows-1250'>\n"
                      "</head>\n<body><center>"),
          "the page starts with the fixed head");
  require(ends_with(page, "</body></html>"), "the page ends with </body></html>");
}

}  // namespace fuzz

// The page builder with a template held in memory around a small fixed list:
// the marker scan, the text before and after it, and the marker's settings;
// and those settings on the input as a marker's attribute text; and the same
// template saved as UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "memory_run.h"
#include "page_run.h"
#include "page_template.h"
#include "utf8_twin.h"

using namespace dialsheet;

namespace {

constexpr char kList[] =
    "Bob=1\nAl=2\n\xC8"
    "apek=3\n";

void require_settings(int columns, int font_size) {
  fuzz::require(columns >= 1 && columns <= 3, "one to three column pairs");
  fuzz::require(font_size >= 10 && font_size <= 40, "a font size of 10 to 40");
}

// An attribute text as the scan cuts it: up to and including the first ">",
// and a ">" added when the input has none. Taken up to its first NUL, in a
// buffer of its own exact size.
void check_attributes(const std::uint8_t* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const char*>(data);
  std::size_t length = 0;
  while (length < size && bytes[length] != '\0' && bytes[length] != '>') {
    ++length;
  }
  const std::unique_ptr<char[]> text(new char[length + 2]);
  if (length > 0) {
    std::memcpy(text.get(), bytes, length);
  }
  text[length] = '>';
  text[length + 1] = '\0';
  int columns = kDefaultColumns;
  int font_size = kDefaultFontSize;
  apply_marker_settings(text.get(), columns, font_size);
  require_settings(columns, font_size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const BuiltPage built = build_in_memory(std::string_view(kList, sizeof kList - 1),
                                          std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string& written = built.page;

  fuzz::require(built.read_ok, "reading from memory never fails");
  fuzz::require(built.write_ok, "writing to memory never fails");
  fuzz::require_page_frame(written);
  require_settings(built.columns, built.font_size);
  const std::string table = "<table border='0' style='font-family: Verdana,Tahoma,sans-serif;font-size: " +
                            std::to_string(built.font_size) + "px;'>\n";
  fuzz::require(written.find(table) != std::string::npos, "the table has the marker's font size");

  // The same template saved as UTF-8, with the mark and without it, and as
  // UTF-16 of either byte order makes the same page.
  const std::string page_template =
      fuzz::defined_only(std::string_view(reinterpret_cast<const char*>(data), size));
  if (fuzz::read_as_cp1250(page_template)) {
    const std::string_view list(kList, sizeof kList - 1);
    const std::string page = build_in_memory(list, page_template).page;
    const bool mark = size % 2 == 0;
    fuzz::require(build_in_memory(list, fuzz::utf8_twin(page_template, mark)).page == page,
                  "a template saved as UTF-8 makes the page of its Windows-1250 twin");
    fuzz::require(build_in_memory(list, fuzz::utf16_twin(page_template, mark)).page == page,
                  "a template saved as UTF-16 makes the page of its Windows-1250 twin");
  }

  check_attributes(data, size);
  return 0;
}

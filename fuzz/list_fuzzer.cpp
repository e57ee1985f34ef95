// The page builder on a phone list held in memory, without a template: the
// list read, the folded sort, the sheets, the rows and the escaped cells;
// and the same list saved as UTF-8 and as UTF-16.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "memory_run.h"
#include "page_run.h"
#include "utf8_twin.h"

using namespace dialsheet;

namespace {

// "<html>", "<head>", "<title>", "</title>", "<meta", "</head>", "<body>",
// "<center>", "<table", "</table>", "</body>" and "</html>".
constexpr int kFrameTags = 12;

// "<tr>" and "</tr>", two tags for each of the two cells of a pair, and
// two for each spacer cell between pairs.
int tags_per_row(int columns) { return 2 + 4 * columns + 2 * (columns - 1); }

// The entries the page must show: one for every line of the list that is
// not blank (a last line without a line end too, a line longer than an
// entry once). A blank line holds only spaces and tabs, a CR before its LF
// aside. A UTF-8 mark at the start is no part of the text. The inputs are
// far too short to fill the table.
int entries_in(std::string_view list) {
  if (list.substr(0, 3) == "\xEF\xBB\xBF") {
    list.remove_prefix(3);
  }
  int entries = 0;
  while (!list.empty()) {
    const std::size_t lf = list.find('\n');
    std::string_view line = list.substr(0, lf);
    list.remove_prefix(lf == std::string_view::npos ? list.size() : lf + 1);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    entries += line.find_first_not_of(" \t") != std::string_view::npos ? 1 : 0;
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const char*>(data);
  const BuiltPage built = build_in_memory(std::string_view(bytes, size));
  const std::string& written = built.page;

  fuzz::require(built.read_ok, "reading from memory never fails");
  fuzz::require(built.write_ok, "writing to memory never fails");
  fuzz::require_page_frame(written);
  fuzz::require(fuzz::ends_with(written, "</table></body></html>"),
                "without a template the table ends the page");

  const int entries = built.entries;
  if (!fuzz::starts_utf16(std::string_view(bytes, size))) {
    fuzz::require(entries == entries_in(std::string_view(bytes, size)), "one entry for every line with text");
  }
  // A table of kSheetEntries entries a sheet, one for an empty list; each
  // after the first comes after a page break, "<div ...></div>".
  const int sheets = entries == 0 ? 1 : (entries + kSheetEntries - 1) / kSheetEntries;
  int rows = 0;
  for (int first = 0; first < entries; first += kSheetEntries) {
    rows += (std::min(kSheetEntries, entries - first) + built.columns - 1) / built.columns;
  }
  // Contact text is escaped, so every "<" opens one of the page's own tags.
  fuzz::require(std::count(written.begin(), written.end(), '<') ==
                    kFrameTags + 4 * (sheets - 1) + rows * tags_per_row(built.columns),
                "no tag but the page's own");

  // The same list saved as UTF-8, with the mark and without it, and as
  // UTF-16 of either byte order makes the same page.
  const std::string list = fuzz::defined_only(std::string_view(bytes, size));
  if (fuzz::read_as_cp1250(list)) {
    const std::string page = build_in_memory(list).page;
    const bool mark = size % 2 == 0;
    fuzz::require(build_in_memory(fuzz::utf8_twin(list, mark)).page == page,
                  "a list saved as UTF-8 makes the page of its Windows-1250 twin");
    fuzz::require(build_in_memory(fuzz::utf16_twin(list, mark)).page == page,
                  "a list saved as UTF-16 makes the page of its Windows-1250 twin");
  }
  return 0;
}

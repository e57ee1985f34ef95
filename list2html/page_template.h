// The user's template around the table, and its marker tag
// "<DIALSHEET ...>", whose COLS and FONT attributes shape the table.
#pragma once

#include "page_run.h"

namespace dialsheet {

// Copies the template up to its first marker into the page and applies the
// marker's settings. Does nothing without a template.
void write_template_head(PageRun& run);

// Copies the rest of the template (what followed the marker) into the page.
void write_template_tail(PageRun& run);

// Sets columns and font size from a marker's attribute text (everything after
// "<DIALSHEET" up to and including the closing ">").
void apply_marker_settings(const char* attributes, int& columns, int& font_size);

}  // namespace dialsheet

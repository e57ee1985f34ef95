// Contact texts inside the page's cells: markup characters become entities,
// and the list's references reach the page as they stand.
#pragma once

#include "text_file.h"

namespace dialsheet {

// Writes text with "<" and ">" as "&lt;" and "&gt;", and every "&" that does
// not start a reference ("&#N;", "&#xH;") as "&amp;".
void write_html_text(TextWriter& page, const char* text);

}  // namespace dialsheet

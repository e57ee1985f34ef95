// Contact texts inside the page's cells: markup characters become entities.
#pragma once

#include "text_file.h"

namespace dialsheet {

// Writes text with "&", "<" and ">" as "&amp;", "&lt;" and "&gt;".
void write_html_text(TextWriter& page, const char* text);

}  // namespace dialsheet

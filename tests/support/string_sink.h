// A writer into a string, for tests and fuzz targets: what the programs write
// to a file, collected in memory.
#pragma once

#include <cstddef>
#include <string>

#include "text_file.h"

namespace dialsheet {

inline void open_writer(TextWriter& writer, std::string& memory) {
  open_writer(
      writer,
      [](void* context, const char* data, std::size_t size) {
        static_cast<std::string*>(context)->append(data, size);
        return true;
      },
      &memory);
}

}  // namespace dialsheet

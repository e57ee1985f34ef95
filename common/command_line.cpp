#include "command_line.h"

#include "wide_text.h"

#ifdef _WIN32
#include <wchar.h>

// msvcrt's own reading of the command line, the twin of what fills main's
// arguments, in UTF-16; the last argument is for its run-time's start-up.
struct MsvcrtStartInfo {
  int new_mode;
};
extern "C" void __cdecl __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env, int expand_wildcards,
                                       MsvcrtStartInfo* start_info);
#endif

namespace dialsheet {

#ifdef _WIN32

void read_command_line(int argc, char** argv, CommandLine& line) {
  line.argc = argc;
  line.argv = argv;
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  MsvcrtStartInfo start_info{0};
  __wgetmainargs(&count, &wide, &environment, 0, &start_info);
  if (wide == nullptr || count < 1 ||
      static_cast<std::size_t>(count) >= sizeof line.arguments / sizeof line.arguments[0]) {
    return;
  }
  std::size_t used = 0;
  for (int i = 0; i < count; ++i) {
    char* const out = line.text + used;
    if (!wide_to_utf8(wide[i], out, sizeof line.text - used)) {
      return;  // cannot be: the text has room for the longest command line
    }
    line.arguments[i] = out;
    while (line.text[used] != '\0') ++used;
    ++used;
  }
  line.arguments[count] = nullptr;
  line.argc = count;
  line.argv = line.arguments;
}

#else

// Linux passes names as the bytes the file system holds.
void read_command_line(int argc, char** argv, CommandLine& line) {
  line.argc = argc;
  line.argv = argv;
}

#endif

}  // namespace dialsheet

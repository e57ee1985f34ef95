// The platform's side of the console: with the command line and the file
// system's calls, the only Windows-specific code of the programs.
#include "console.h"
#include "wide_text.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#endif

namespace dialsheet {

#ifdef _WIN32

ConsoleFacts read_console_facts() {
  ConsoleFacts facts;
  facts.on_windows = true;
  // wine's own ntdll tells its version; Windows' has no such function.
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  facts.under_wine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  // The count comes back even when the list has no room for all of them.
  DWORD ids[2];
  facts.console_processes = GetConsoleProcessList(ids, 2);
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  // A character device that has a console mode is the console itself, not
  // NUL or a serial port.
  facts.input_is_console = input != nullptr && input != INVALID_HANDLE_VALUE &&
                           GetFileType(input) == FILE_TYPE_CHAR && GetConsoleMode(input, &mode) != 0;
  return facts;
}

void set_up_standard_output() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void write_message_text(std::FILE* stream, const char* text, std::size_t size) {
  std::fflush(stream);
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == 0) {
    std::fwrite(text, 1, size, stream);
    std::fflush(stream);
    return;
  }
  wchar_t wide[512];
  for (std::size_t done = 0; done < size;) {
    const WideStep step = utf8_to_wide(text + done, size - done, wide, sizeof wide / sizeof wide[0]);
    DWORD written = 0;
    WriteConsoleW(handle, wide, static_cast<DWORD>(step.written), &written, nullptr);
    done += step.read;
  }
}

#else

ConsoleFacts read_console_facts() { return ConsoleFacts{}; }

void set_up_standard_output() {}

void write_message_text(std::FILE* stream, const char* text, std::size_t size) {
  std::fwrite(text, 1, size, stream);
  std::fflush(stream);
}

#endif

}  // namespace dialsheet

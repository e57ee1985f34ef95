// Output files that appear whole or not at all: written under a temporary
// name beside their final one and given the final name only once complete.
// With file_open.h, the only place that knows how each platform makes,
// links, moves, lists and removes files; every name is UTF-8, and on
// Windows becomes UTF-16 at each call into the system (wide_name.h).
#pragma once

#include <cstddef>
#include <cstdio>

#include "file_names.h"

namespace dialsheet {

// What a temporary name adds to the final one: ".", the number of the
// process that writes it, and this. It ends in none of the endings a search
// for an export, a list or a page looks for.
constexpr char kUnfinishedEnding[] = ".unfinished";

// A file being written for its final name, as open_unfinished sets it up.
// The caller writes and closes the stream, and then either places the file
// or discards it. All zeros until then, so that one of a program's files
// takes no room in the program.
struct UnfinishedFile {
  std::FILE* file;
  int kept;              // a second descriptor of it, for place_new to commit it to the disk
  char name[kPathSize];  // its temporary name (a path and its ending); empty for a file that has no name yet
};

// How a file may be made.
enum class Naming {
  kNamed,       // always under a temporary name
  kNamelessOk,  // without any name where the system allows, so that a killed run leaves nothing
};

// Removes the temporary files for final_name that runs which are no longer
// going left behind (a run that was killed, or lost its power); those of a
// running program stay.
void remove_abandoned(const char* final_name);

// Creates a new file to be written for final_name, in the same folder.
// False on failure, with errno set.
bool open_unfinished(const char* final_name, Naming naming, UnfinishedFile& unfinished);

enum class PlaceOutcome {
  kPlaced,
  kExists,       // final_name appeared meanwhile and was left as it was
  kWriteFailed,  // the file could not be committed to the disk
  kPlaceFailed,  // the file could not be given its name
};

// For a file whose stream is closed: commits it to the disk and gives it
// final_name only if nothing of that name exists. errno says why when the
// outcome is neither kPlaced nor kExists. The temporary file is gone
// afterwards, whatever the outcome.
PlaceOutcome place_new(UnfinishedFile& unfinished, const char* final_name);

// For a named file whose stream is closed: moves it over final_name, which
// is replaced whole (a link of that name included, whose target is left
// alone); kPlaced or kPlaceFailed. The file is not committed to the disk
// first: it is for output that is made again from its input on every run,
// so a crash may leave the previous version or the new one but costs no
// data. The temporary file is gone afterwards, whatever the outcome.
PlaceOutcome place_over(UnfinishedFile& unfinished, const char* final_name);

// Gives up a file whose stream is closed: removes it. errno stays as it
// was.
void discard_unfinished(UnfinishedFile& unfinished);

// True when anything of that name exists, a file, a folder or a link
// (dangling or not).
bool name_taken(const char* name);

}  // namespace dialsheet

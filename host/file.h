// Files named the way the game names them: Windows paths with backslashes, in any letter case.
// Reading and writing stay plain C stdio; this module only maps names and keeps count of streams.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace host {

// Backslashes become slashes and repeated separators fold into one. When the exact name does not
// exist, each component is looked up without regard to letter case. A name that matches nothing
// comes back mapped but otherwise unchanged, so it can still be created.
std::string map_path(std::string_view path);

// fopen over map_path. Streams opened here are counted until closed with close_file.
std::FILE* open_file(std::string_view path, const char* mode);
int close_file(std::FILE* stream);

// A new temporary stream (removed when closed, or by remove_temp_files at the latest).
std::FILE* temp_file();

// Streams opened above that are still open.
int open_stream_count();

// Closes every stream opened above that is still open; returns how many were closed.
int close_all_files();

// Closes and so removes every temporary stream still open.
void remove_temp_files();

bool file_exists(std::string_view path);

} // namespace host

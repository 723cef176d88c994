// The default content pack: each writer lays out its share of the pack in the current directory.
#pragma once

#include <string>

namespace packgen {

// Writes `bytes` to `path` (folders created as needed); false with a message on stderr on failure.
bool write_file(const std::string& path, const std::string& bytes);

void write_settings();

} // namespace packgen

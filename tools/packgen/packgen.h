// The default content pack: each writer lays out its share of the pack in the current directory.
#pragma once

#include <string>

namespace packgen {

// Writes `bytes` to `path` (folders created as needed); false with a message on stderr on failure.
bool write_file(const std::string& path, const std::string& bytes);

void write_settings();
// The sound effects under "Sozai/Se" and the music under "Sozai/Sound".
void write_sound();
// The shared content Init_Data loads: images, static meshes, effects, portraits, the skill archive.
void write_content();
// Every character's motion pack, model, shadow welds and colour variants.
void write_roster();
// The five effect files of the character and stage passes.
void write_effects();

} // namespace packgen

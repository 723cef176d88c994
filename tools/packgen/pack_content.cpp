// The shared content the start-up loader reads: static meshes and the textures their materials name,
// the shared textures, portraits, the skill archive, the toon ramps and the environment cube image,
// each under its stored name and scrambled with the game's own keys. (The effect files and the
// character folders' own files have writers of their own.)
#include "tools/packgen/pack_content.h"

#include "tools/packgen/packgen.h"

namespace packgen {

void write_content()
{
    write_meshes();
    write_effect_textures();
    write_sheets();
    write_portraits();
    write_skill_images();
}

} // namespace packgen

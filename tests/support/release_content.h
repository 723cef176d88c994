// Releases everything Init_Data loads, in the order shutdown releases it, so the next load starts empty.
#pragma once

#include "content/content.h"

inline void Release_Content()
{
    Release_Mesh_Table();
    Release_Render_Targets();
    Release_Portraits();
    Release_Skill_Images();
    Release_Tex_Table();
    Release_Utility_Rt();
    Release_Sky_And_Toon();
    Release_Effects();
}

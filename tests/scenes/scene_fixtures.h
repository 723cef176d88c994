// A fight's rows set up from nothing, and scratch folders holding the default pack's character folders.
#pragma once

#include "record/player.h"
#include "models/models.h"
#include "support/scratch_folder.h"

#include <string>
#include <vector>

namespace scene_test {

// Pack folder suffixes: colour 0, 1, 2 and colour 0's alternate folder.
enum Folder { Base, Colour_1, Colour_2, Alternate };
std::string Folder_Name(int char_no, Folder folder);

// A working directory where the game finds the character folders that were linked into it.
class Fight_Folder : public scratch_folder {
public:
    void Link(int char_no, Folder folder) const;
    void Link_All(int char_no) const;
};

// Both rows empty and unloaded, the fight globals and pools at their program-start values, no team
// mode, no computer row, the skill count at 3.
void Reset_Fight();

// The base materials of the row's model, or none when no model is loaded.
std::vector<Char_Material> Materials_Of(int row);
// The materials of a character folder's own model, loaded on its own (the rows are freed afterwards).
std::vector<Char_Material> Folder_Materials(int char_no, Folder folder);
bool Same_Materials(const std::vector<Char_Material>& a, const std::vector<Char_Material>& b);

// One motion's keys, bone by bone: position, rotation and scale of every key.
std::vector<float> Motion_Keys(const Motion_Data& motion);
std::vector<float> Key_Pose(const Motion_Data& motion, int key);

} // namespace scene_test

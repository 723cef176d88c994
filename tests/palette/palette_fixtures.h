// The editor from nothing, in a scratch folder holding copies of the default pack's character folders
// (copies, since the editor writes into them).
#pragma once

#include "models/models.h"
#include "palette/palette.h"
#include "support/scratch_folder.h"

#include <string>
#include <vector>

namespace palette_test {

// Folder rows of the probe: colour 0, 1, 2 and colour 0's alternate folder.
enum Folder { Base, Colour_1, Colour_2, Alternate };
std::string Folder_Name(int char_no, Folder folder);

class Editor_Folder : public scratch_folder {
public:
    void Copy(int char_no, Folder folder) const;
    std::string Pcf(int char_no, Folder folder) const { return read("Obj_Data_B/" + Folder_Name(char_no, folder) + "/Char.pcf"); }
    void Write_Pcf(int char_no, Folder folder, const std::string& text) const
    {
        write("Obj_Data_B/" + Folder_Name(char_no, folder) + "/Char.pcf", text);
    }
};

// Both rows empty, the editor's state as the program starts, row 0 on character `char_no` in its base
// folder, SAVE's question answered with `answer`.
void Reset_Editor(int char_no = 0);
extern host::dialog_answer Save_Answer;
extern int Save_Questions;

// One editor frame.
void Frame();
// A key pressed or released, as the pump takes it.
void Key(int virtual_key, bool down);

// Row 0's model; the test fails when it has none.
Char_Model& Model();
std::vector<Char_Material> Current_Materials();

} // namespace palette_test

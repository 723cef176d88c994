// Who answers each entry of the frame. One table, filled whole: an entry left empty is a scene that
// does nothing yet.
#include "program/program.h"

#include "content/content.h"
#include "match/match.h"
#include "models/models.h"
#include "palette/palette.h"
#include "platform/platform.h"
#include "scenes/scenes.h"

namespace {

// What the screen-mode toggle releases before the reset and builds again after it.
void Release_Device_Objects()
{
    Release_Render_Targets();
    Release_Utility_Rt();
    Release_Effects();
}

void Recreate_Device_Objects()
{
    Load_Texture_Rt("Gra\\Utility.png", &Utility_Rt_Tex, 0, host::gfx::format::a1r5g5b5);
    Create_Shadow_Targets();
    Load_Screen_Rt();
    // The stage picture lived in the old device objects: the fight renders it again.
    Stage_Once_Done = 0;
    for (int row = 0; row < 2; ++row) {
        if (Model_Flag[row] != 1 || !Model_Table[row] || Model_Table[row]->Welds_Loaded != 1) continue;
        const int action = Player[row].Action;
        Motion_Data* motion = Motion_Table[row] && action >= 0 && action < Motion_Count ? &Motion_Table[row][action]
                                                                                         : nullptr;
        Remake_Shadow_Mesh(motion, Player[row].Char_No, row);
    }
    Create_White_Tex();
    Load_Toon_Ramps();
    Load_Effects();
}

} // namespace

void Install_Frame_Calls()
{
    Frame_Calls = Frame_Functions{
        // scenes/: the title, the fight set-up, select, order and versus, options, continue, results.
        .Init_Title = [] { Init_Title(); },
        .Scene_Title = [] { Scene_Title(); },
        .Init_Battle = [] { Init_Battle(); },
        // match/: the fight frame and its status display.
        .Clear_Hud_Start = Clear_Hud_Start,
        .Key_Battle = [] { Key_Battle(); },
        .Update_Battle = [] { Update_Battle(); },
        .Draw_Battle = [] { Draw_Battle(); },
        .Fight_Hit_Stop = Fight_Hit_Stop,
        .Lower_Hit_Stop = Lower_Hit_Stop,
        .Fight_Frozen = Fight_Frozen,
        // scenes/
        .Init_Char_Select = [] { Init_Char_Select(); },
        .Scene_Char_Select = [] { Scene_Char_Select(); },
        .Scene_Order_Select = Scene_Order_Select,
        .Scene_Option = [] { Scene_Option(); },
        .Scene_Continue = [] { Scene_Continue(); },
        .Scene_Game_Over = [] { Scene_Game_Over(); },
        .Scene_Result = [] { Scene_Result(); },
        // palette/
        .Scene_Palette_Edit = [] { Scene_Palette_Edit(); },
        .Destroy_Palette_Dialog = Destroy_Palette_Dialog,
        // platform/: the network match.
        .Net_Init = [] { Net_Init(); },
        .Net_Close = Net_Close,
        // shell/ with content/: the device objects of the screen-mode toggle.
        .Release_Device_Objects = Release_Device_Objects,
        .Recreate_Device_Objects = Recreate_Device_Objects,
    };
}

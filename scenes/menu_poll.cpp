// The device poll every menu input begins with, and the press-once reading of directions and game
// buttons the menus share. Both go through the fight's one input reader, so the menus read the same
// devices, input records or script as the fight does.
#include "scenes/scenes.h"

#include "match/match.h"
#include "platform/platform.h"

void (*Menu_Se)(int slot) = Play_Se;

int Menu_Device_Poll()
{
    if (!Input_Available()) return 0;
    return Read_Fight_Devices();
}

namespace {

int Press(int& latch, bool down)
{
    if (!down) {
        latch = 0;
        return 0;
    }
    if (latch != 0) return 0;
    latch = 1;
    return 1;
}

} // namespace

int Menu_Dir_Press(int row, int dir)
{
    return Press(Button_Latch[4 + dir][row], Dir_Held(row, dir) != 0);
}

int Menu_Button_Press(int row, int button)
{
    return Press(Button_Latch[button][row], Button_Down(row, button) != 0);
}

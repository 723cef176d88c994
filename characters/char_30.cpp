// Character 30: an armoured strike that swings twice unless it connects, a quick strike, and a gauge
// move that stops time for the opponent.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Swing_Count_30[2];

namespace {

constexpr int Time_Stop_Ms = 3333;

// SP_1: armoured through its wind-up and strike; the strike's end is crossed again until the count
// runs out or the strike has made contact.
void Armoured_Strike(int row)
{
    Player_Slot& p = Player[row];
    p.Armour = 1;
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) Swing_Count_30[row] = 2;
        if (Phase_Advance(row, 0.04f, 0.02f, 1.0f, 1)) Play_Se(30);
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.1f, 2.0f, 1)) {
            Swing_Count_30[row] -= 1;
            if (Swing_Count_30[row] <= 0 || p.Hit_State == 4) p.Motion_Phase = 2;
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        p.Armour = 0;
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.008f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Quick_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.03f, 0, 1.0f, 1)) Play_Se(10);
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.1f, 2.0f, 2)) Play_Se(10);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0, 0.008f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

// O_D_1: the opponent is halted from the end of the start-up; the match engine counts it down.
void Time_Stop(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        p.Super_Flash = 0;
        if (Phase_Advance(row, 0.032f, 0, 1.0f, 1)) {
            Play_Se(30);
            Player[Other_Row(row)].Time_Stop = Ms_To_Frame(Time_Stop_Ms);
        }
        break;
    case 1:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.0065f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_30(int row)
{
    switch (Player[row].Action) {
    case SP_1: Armoured_Strike(row); break;
    case SP_2: Quick_Strike(row); break;
    case O_D_1: Time_Stop(row); break;
    default: break;
    }
    return 1;
}

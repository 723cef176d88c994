// Character 5: a projectile dropped from above that rolls on along the floor (SP_2's faster), a steered
// flight of up to five dashes in the held directions with the body turned along the path, and a
// rising strike to a height of 1500 followed by a drifting fall.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

#include <cmath>

int Path_Angle_05[2];
int Dash_Length_05[2];
int Dashes_Left_05[2];

namespace {

// Numpad direction to the flight's path in radians of Deg_Const; 9's entry is 3.955 (not 3.925), which
// the flight keeps.
constexpr float Dir_Angle_Table[10] = {0.785f, 0.785f, 0.0f, -0.785f, 1.57f, 0.0f, -1.57f, 2.355f, 3.14f, 3.955f};
constexpr float Rad = 0.017453292f;

void Win_Pose(int row)
{
    Win_Hold_Start(row);
    if (Phase_Advance(row, 0.035f, 0, 2.0f, 0)) Win_Hold_Count(row);
}

// The shot waits at height 300 above the player's x; the mover drops it to the floor, then rolls it.
void Drop_Shot(int row)
{
    Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot_Ahead(row, 0, 0);
    s.Shot_State = -100;
    s.Shot_Y = 300;
    s.Shot_Fade = 3.5f;
    s.Shot_Pulse = 3.5f;
    s.Shot_Growth = 7;
    s.Half_W = 250;
    s.Half_H = 290;
    s.Speed = p.Action == SP_1 ? 20.0f : 45.0f;
    s.Guard = 2;
    s.Damage = 30;
    s.Chip = 3;
    s.Launch = 0;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 1;
    s.Knock = 2.0f;
    s.Straight = 0;
}

void Dropping_Shot(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase == 0) {
        if (Phase_Advance(row, 0.04f, 0.008f, 1.0f, 1)) {
            Play_Se(4);
            Drop_Shot(row);
            p.Hit_State = 0;
        }
    } else if (p.Motion_Phase == 1) {
        if (Phase_Clamp(row, 0.005f, 0.001f, 2.0f)) End_Move(row);
    }
}

// The root rotation of a key of the row's own flight motion; skipped while its set is not loaded.
void Flight_Key(int row, int key, float x)
{
    if (Motion_Data* m = Loaded_Motion(row, SP_3)) Set_Rot_Key(m, x, 0, 0, 0, key);
}

float Turn_Of(int angle)
{
    return static_cast<float>(-180 - angle);
}

// One frame of a dash: the step along the path, kept at least 100 above the floor, shorter by 5 each
// frame; at its end the turn toward the held direction, or the fall when none is held or none is left.
void Dash(int row)
{
    Player_Slot& p = Player[row];
    int& angle = Path_Angle_05[row];
    int& length = Dash_Length_05[row];
    const float a = static_cast<float>(-90 - angle) * Rad;
    const float len = static_cast<float>(length);
    const float facing = static_cast<float>(p.Facing);
    if (Move_X(row, std::cos(a) * len * facing) == 1) {
        p.Pos_X += std::cos(a) * facing * len;
        p.Pos_Y += std::sin(a) * len;
    }
    if (p.Pos_Y < 100) p.Pos_Y = 100;
    length -= 5;
    if (length <= 0) {
        Dashes_Left_05[row] -= 1;
        p.Motion_Speed = 0;
        p.Motion_Pos = 1.0f;
        p.Motion_Phase = 2;
        Face_Opponent_2(row);
        Flight_Key(row, 1, Turn_Of(angle));
        // A history entry outside the numpad counts as none recorded.
        const int d = p.Dir_History[0] >= 0 && p.Dir_History[0] <= 9 ? p.Dir_History[0] : 0;
        angle = static_cast<int>(Dir_Angle_Table[d] / Deg_Const * static_cast<float>(p.Facing));
        if (d == 0 || Dashes_Left_05[row] < 0) {
            Flight_Key(row, 2, 0);
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 3;
            p.Vert_Speed = 10;
            return;
        }
        Flight_Key(row, 2, Turn_Of(angle));
        p.Vert_Speed = 10;
    }
    if (length < 50)
        p.Hit_State = 0;
    else
        Arm_Window(row);
}

void Flight(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Air_Phase = 100;
            Flight_Key(row, 1, 270);
            Flight_Key(row, 2, 0);
        }
        if (Phase_Advance(row, 0.1f, 0, 1.0f, 1)) {
            Flight_Key(row, 1, 270);
            Path_Angle_05[row] = 270;
            Flight_Key(row, 2, 270);
            p.Air_Phase = 100;
            Dashes_Left_05[row] = 4;
            Dash_Length_05[row] = 100;
        }
        break;
    case 1:
        Dash(row);
        break;
    case 2:
        // The turn between two dashes blends key 1 (the old path) into key 2 (the new one).
        if (p.Motion_Pos == 1.0f) p.Hit_State = 1;
        if (Phase_Advance(row, 0.1f, 0, 2.0f, 1)) {
            p.Motion_Pos = 1.0f;
            Dash_Length_05[row] = 100;
            Flight_Key(row, 1, Turn_Of(Path_Angle_05[row]));
            Flight_Key(row, 2, Turn_Of(Path_Angle_05[row]));
            p.Vert_Speed = 10;
        }
        break;
    case 3:
        Phase_Clamp(row, 0.1f, 0, 2.0f);
        Clear_Window(row);
        Air_Fall(row);
        Land(row, 0.007f);
        break;
    default:
        break;
    }
}

void Rising_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.08f, 0.05f, 1.0f, 1)) {
            p.Vert_Speed = 100;
            p.Air_Phase = 100;
        }
        break;
    case 1:
        // The rise is a fixed 120 a frame, whatever the vertical speed.
        Dash_Step(row, 120);
        p.Pos_Y += 120;
        if (p.Pos_Y > 1500) {
            p.Vert_Speed = 10;
            p.Motion_Phase = 2;
        }
        Phase_Clamp(row, 0.04f, 0.01f, 2.0f);
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row), 1);
        break;
    case 2:
        Dash_Step(row, 80);
        Air_Fall(row);
        Phase_Clamp(row, 0.04f, 0.005f, 3.0f);
        Clear_Window(row);
        Land(row, 0.01f);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_05(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: case SP_2: Dropping_Shot(row); break;
    case SP_3: Flight(row); break;
    case O_D_1: Rising_Strike(row); break;
    default: break;
    }
    return 1;
}

// Character 18: a projectile that puts a status effect on its victim, three leaping dives of growing
// reach that land in a cloud of smoke, and an airborne rush that swings back and forth four times.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

#include <cmath>
#include <limits>

int Swings_Left_18[2];

namespace {

void Status_Shot(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.002f, 1.1f, 1)) {
            Play_Se(10);
            // The shot's angle and alpha stay as the slot's last shot left them.
            Shot_Object& s = Spawn_Shot_Ahead(row, 0, 200);
            s.Shot_Y = 650;
            s.Aura = 1;
            s.Aura_Type = 1;
            s.Guard = 2;
            s.Shot_Fade = 7;
            s.Shot_Pulse = 0;
            s.Shot_Growth = 7;
            s.Half_W = 250;
            s.Half_H = 250;
            s.Launch = 0;
            s.Speed = 60;
            s.Damage = 25;
            s.Chip = 2;
            s.Knock = 1.2f;
            s.Hit_Stop_Ms = 100;
            s.Straight = 1;
            p.Hit_State = 0;
        }
        break;
    case 1:
        Phase_Advance(row, 0.1f, 0.02f, 2.0f, 2);
        break;
    case 2:
        if (Phase_Advance(row, 0.005f, 0.002f, 3.0f, 2)) End_Move(row);
        break;
    default:
        break;
    }
}

struct Dive {
    float take_off, rise, top, dive;
};

// SP_2's take-off is the single-precision value next above 60, as the move was tuned.
const Dive Dives[3] = {
    {std::nextafter(60.0f, std::numeric_limits<float>::infinity()), 40, 0, 0},
    {80, 65, 0, 0},
    {80, 90, 30, 50},
};

void Dive_Landing(int row)
{
    Player_Slot& p = Player[row];
    p.Air_Phase = 0;
    p.Pos_Y = 0;
    Shot_Object& smoke = Spawn_Smoke(row, Smoke_Mesh_Pool, 1);
    smoke.Shot_X = p.Pos_X + static_cast<float>(p.Facing) * 200;
    Camera_Jolt = 1;
    Play_Se(10);
    // The landing blend, from the floor it has just been put on.
    p.Hit_State = 0;
    Blend_Sit_To_Stand(row, 0.007f);
}

// The rise holds its motion at 1.0 until the apex; the top hangs at the apex height; the dive keeps the
// window open until the floor.
void Leaping_Dive(int row)
{
    Player_Slot& p = Player[row];
    const Dive& d = Dives[p.Action - SP_2];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Air_Phase = 100;
            p.Vert_Speed = d.take_off;
        }
        Clock_Step(row, 0.12f, 0);
        Dash_Step(row, d.rise);
        if (p.Motion_Pos >= 1.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
        }
        p.Pos_Y += p.Vert_Speed * 1.2f;
        p.Vert_Speed *= 0.9090909f;
        if (p.Vert_Speed < 10) {
            p.Vert_Speed = 10;
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 1;
        }
        break;
    case 1:
        if (d.top != 0) Dash_Step(row, d.top);
        Phase_Advance(row, 0.06f, 0.06f, 2.0f, 2);
        break;
    case 2:
        if (d.dive != 0) Dash_Step(row, d.dive);
        p.Pos_Y -= p.Vert_Speed;
        p.Vert_Speed *= 2.2f;
        Arm_Hit_Window(row);
        if (p.Pos_Y < 0) Dive_Landing(row);
        break;
    default:
        break;
    }
}

// Four swings forward and back, each with a hit at its far end and one on its way back, after the hit
// of the opening: nine chances in all. Its windows are its own: from a threshold on (or up to one),
// compared in double, armed whenever the hit is ready and never cleared by the window itself.
void Swinging_Rush(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Dash_Step(row, 30);
        if (Phase_Advance(row, 0.3f, 0.05f, 1.0f, 1)) {
            p.Air_Phase = 100;
            Swings_Left_18[row] = 4;
        }
        if (p.Motion_Pos >= 0.9) Arm_Window(row, 1);
        break;
    case 1:
        if (p.Motion_Pos == 1.0f) p.Hit_State = 1;
        Dash_Step(row, 30);
        if (Phase_Advance(row, 0.3f, 0.05f, 2.0f, 2)) p.Air_Phase = 100;
        if (p.Motion_Pos >= 1.9) Arm_Window(row);
        break;
    case 2:
        if (p.Motion_Pos == 2.0f) p.Hit_State = 1;
        Dash_Step(row, 30);
        if (Phase_Return(row, 0.3f, 0.05f, 1.0f)) {
            p.Air_Phase = 100;
            Swings_Left_18[row] -= 1;
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = Swings_Left_18[row] <= 0 ? 3 : 1;
        }
        if (p.Motion_Pos <= 1.1) Arm_Window(row);
        break;
    case 3:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.008f)) {
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_18(int row)
{
    switch (Player[row].Action) {
    case SP_1: Status_Shot(row); break;
    case SP_2: case SP_3: case SP_4: Leaping_Dive(row); break;
    case O_D_1: Swinging_Rush(row); break;
    default: break;
    }
    return 1;
}

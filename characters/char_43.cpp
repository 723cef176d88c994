// Character 43: one projectile throw in three forms, a beam from the body fired straight, at a slant,
// or at the angle its slot already holds. It is armoured in all of them and has no melee hit of its own.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "models/models.h"
#include "platform/platform.h"

namespace {

constexpr int Body_Point = 1;
constexpr int Beam_Slot = 0;

void Fire_Beam(int row)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot(row, Beam_Slot, Body_Point);
    s.Shot_Fade = 4.0f;
    s.Shot_Pulse = 0.0f;
    s.Shot_Growth = 4.0f;
    s.Half_W = 300.0f;
    s.Half_H = 300.0f;
    s.Speed = 0.0f;
    s.Shot_Count = 0;
    s.Guard = 2;
    s.Damage = 25.0f;
    s.Chip = 2.0f;
    s.Launch = 1;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Straight = 0;
    s.Knock = 1.4f;
    s.Hits_Left = 2;
    s.Beam_Pause = 0;
    // SP_3 fires at whatever angle the slot's last beam had.
    if (p.Action == SP_1) s.Angle = p.Facing == 1 ? 0.0f : 3.1415927f;
    if (p.Action == SP_2) s.Angle = p.Facing == 1 ? -0.3925f : 3.5340927f;
}

void Throw(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.005f, 1.0f, 1)) {
            Play_Se(51);
            Play_Se(51);
            Fire_Beam(row);
            p.Hit_State = 0;
        }
        break;
    case 1:
        // The return plays the motion back from key 1, not from 2.
        if (Phase_Advance(row, 0.04f, 0.005f, 2.0f, 2)) {
            p.Hit_State = 0;
            p.Motion_Pos = 1.0f;
        }
        break;
    case 2:
        if (Phase_Return(row, 0.04f, 0.001f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_43(int row)
{
    Player[row].Armour = 1;
    switch (Player[row].Action) {
    case SP_1: case SP_2: case SP_3: Throw(row); break;
    default: break;
    }
    return 1;
}

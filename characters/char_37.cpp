// Character 37: a beam from the hand aimed up, level or down, on the ground or from the air; three
// vanishing strikes (in front of the opponent, from above it, behind it); gauge: a large level beam.
// Its win pose plays once with one sound and holds its last frame.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "models/models.h"
#include "platform/platform.h"

int Air_Start_37[2];

namespace {

constexpr int Beam_Hand = 8;
constexpr int Big_Beam_Hand = 7;

void Win_Pose(int row)
{
    Player_Slot& p = Player[row];
    Win_Hold_Start(row);
    p.Motion_Pos = p.Motion_Pos + p.Motion_Speed + 0.05f;
    if (p.Motion_Pos >= 4.0f && p.Motion_Pos <= 4.05f) Play_Se(19);
    if (p.Motion_Pos >= 5.0f) {
        p.Motion_Speed = 0;
        p.Motion_Pos = 5.0f;
        p.Motion_Phase = 0;
        Win_Hold_Count(row);
    }
}

// The beam angles, radians about the depth axis: 30 degrees with 3.14/180, and mirrored by pi.
float Beam_Angle(int action, int facing)
{
    switch (action) {
    case SP_1: return facing == 1 ? 0.5233333f : 2.6182594f;
    case SP_3: return facing == 1 ? -0.5233333f : 3.664926f;
    default: return facing == 1 ? 0.0f : 3.1415927f;
    }
}

// The fields both beams share; each starts 100 ahead of its hand.
Shot_Object& Fire_Beam(int row, int slot, int hand)
{
    const Player_Slot& p = Player[row];
    Shot_Object& s = Spawn_Shot(row, slot, hand);
    s.Shot_X += static_cast<float>(p.Facing) * 100.0f;
    s.Shot_Fade = 4;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 4;
    s.Half_W = 200;
    s.Half_H = 200;
    s.Angle = Beam_Angle(p.Action, p.Facing);
    s.Speed = 0;
    s.Shot_Count = 0;
    s.Guard = 2;
    s.Damage = 20;
    s.Chip = 2.0f;
    s.Launch = 1;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 1.4f;
    s.Straight = 0;
    s.Beam_Pause = 0;
    return s;
}

// SP_1 to SP_3: on the ground the motion plays back from 1.0; in the air it plays back to 0 while
// the character falls.
void Beam(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            Air_Start_37[row] = p.Air_Phase > 0 ? 1 : 0;
            if (p.Air_Phase > 0) p.Air_Phase = 100;
        }
        if (Phase_Advance(row, 0.04f, 0.005f, 1.0f, 1)) {
            Play_Se(51);
            Play_Se(51);
            Fire_Beam(row, 0, Beam_Hand).Hits_Left = 2;
            p.Hit_State = 0;
        }
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.005f, 2.0f, 2)) {
            p.Hit_State = 0;
            p.Motion_Pos = 1.0f;
            if (Air_Start_37[row] == 1) {
                p.Vert_Speed = 10;
                p.Motion_Phase = 3;
            }
        }
        break;
    case 2:
        if (Phase_Return(row, 0.04f, 0.001f)) End_Move(row);
        break;
    case 3:
        if (Phase_Return(row, 0.04f, 0.001f)) {
            p.Motion_Pos = 0;
            p.Motion_Speed = 0;
        }
        Air_Fall(row);
        Land(row, 0.05f);
        break;
    default:
        break;
    }
}

// To `d` from the opponent when Move_X lets the row go there; otherwise it stays.
void Teleport(int row, float d)
{
    Player_Slot& p = Player[row];
    const Player_Slot& o = Player[Other_Row(row)];
    if (Move_X(row, (o.Pos_X - p.Pos_X) + d) == 1) p.Pos_X = o.Pos_X + d;
}

// Phase 0 of the vanishing moves: 1 on the frame it ends, whose phase 1 runs in the same call.
int Vanish(int row)
{
    Player_Slot& p = Player[row];
    p.Air_Phase = 100;
    if (p.Motion_Pos == 0) Play_Se(19);
    return Phase_Advance(row, 0.04f, 0.005f, 1.0f, 1);
}

// SP_4 (in front of the opponent) and SP_6 (behind it).
void Vanish_Strike(int row)
{
    Player_Slot& p = Player[row];
    const bool behind = p.Action == SP_6;
    switch (p.Motion_Phase) {
    case 0:
        if (!Vanish(row)) break;
        Teleport(row, static_cast<float>(p.Facing) * (behind ? 600.0f : -300.0f));
        p.Air_Phase = 0;
        p.Pos_Y = 0;
        [[fallthrough]];
    case 1:
        Phase_Advance(row, 0.04f, 0.01f, 2.05f, 2);
        Arm_Hit_Window(row);
        break;
    case 2:
        if (p.Motion_Pos >= (behind ? 2.5f : 2.0f)) p.Hit_State = 0;
        if (Phase_Advance(row, 0.04f, 0.005f, 3.0f, 2)) End_Move(row);
        break;
    default:
        break;
    }
}

// SP_5: reappears 1500 above a point 30 in front of the opponent and drops 100 a frame, hitting on
// the way down.
void Drop_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (!Vanish(row)) break;
        p.Pos_Y = 1500;
        p.Air_Phase = 100;
        Teleport(row, static_cast<float>(-p.Facing) * 30.0f);
        p.Slide_Speed = 0;
        p.Slide_State = 0;
        [[fallthrough]];
    case 1:
        if (Phase_Clamp(row, 0.04f, 0.01f, 2.0f)) {
            p.Air_Phase = 100;
            p.Pos_Y -= 100;
            if (p.Pos_Y < 0) {
                p.Air_Phase = 0;
                p.Pos_Y = 0;
                p.Motion_Phase = 2;
            }
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        p.Hit_State = 0;
        if (Phase_Advance(row, 0.04f, 0.005f, 3.0f, 2)) End_Move(row);
        break;
    default:
        break;
    }
}

void Big_Beam(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.005f, 1.0f, 1)) {
            Play_Se(52);
            p.Super_Flash = 0;
            Shot_Object& s = Fire_Beam(row, 1, Big_Beam_Hand);
            s.Shot_Tilt = 0;
            s.No_Gauge = 1;
            p.Hit_State = 0;
        }
        break;
    case 1:
        if (Phase_Return(row, 0.005f, 0.0015f)) End_Move(row);
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_37(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: case SP_2: case SP_3: Beam(row); break;
    case SP_4: case SP_6: Vanish_Strike(row); break;
    case SP_5: Drop_Strike(row); break;
    case O_D_1: Big_Beam(row); break;
    default: break;
    }
    return 1;
}

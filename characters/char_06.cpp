// Character 6: projectiles from the hand, a short advancing strike, a rising multi-hit jump, teleports
// backward and beyond the opponent; gauge: six shots placed around the body and aimed at the opponent,
// and a large projectile fired from the air.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "match/match.h"
#include "models/models.h"
#include "platform/platform.h"

// Each call of Char_Action_06 advances the current move of one row by a step, picking the handler
// from Action. The handlers are small phase machines: Motion_Pos is the clock, Motion_Phase the
// stage, and the frame on which the clock crosses a bound fires a shot, moves the row or ends the
// move. Fire serves both the ground projectile and the air one, using slots 0 and 10, while the
// aimed shots fill slots 1 to 6. Rearm_Count_06 is the only state kept here between calls, one
// counter per row.
int Rearm_Count_06[2];

namespace {

constexpr int Root_Point = 0;
constexpr int Hand_Point = 8;

void Win_Pose(int row)
{
    Player_Slot& p = Player[row];
    // The clock leaves 0 later in this same call, so the hold is requested only on the pose's
    // first frame.
    if (p.Motion_Pos == 0) Hold(row, 1500);
    p.Motion_Pos = p.Motion_Pos + p.Motion_Speed + 0.05f;
    // The band is as wide as one 0.05 step, so the sound plays as the clock goes by, not
    // throughout the pose.
    if (p.Motion_Pos >= 4.0f && p.Motion_Pos <= 4.05f) Play_Se(19);
    if (p.Motion_Pos >= 5.0f) {
        p.Motion_Speed = 0;
        // Pinned at 5.0, the clock passes the bound again on every later call, so Win_Hold_Count
        // keeps running while the pose lasts.
        p.Motion_Pos = 5.0f;
        p.Motion_Phase = 0;
        Win_Hold_Count(row);
    }
}

// SP_1, SP_2 (slot 0) and O_D_2 (slot 10) from the hand.
void Fire(int row, int slot)
{
    const Player_Slot& p = Player[row];
    // The variant follows Action, not the slot, so Action must still be O_D_2 when the air shot is
    // fired.
    const bool gauge = p.Action == O_D_2;
    Shot_Object& s = Spawn_Shot(row, slot, Hand_Point);
    s.Shot_X = Bone_World[row][Hand_Point].m[3][0] + 100.0f * static_cast<float>(p.Facing);
    s.Shot_Fade = 4;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 4;
    s.Half_W = gauge ? 600.0f : 200.0f;
    s.Half_H = gauge ? 300.0f : 200.0f;
    // SP_1 flies at 35, SP_2 at 50 and O_D_2 at 150.
    s.Speed = gauge ? 150.0f : p.Action == SP_2 ? 50.0f : 35.0f;
    s.Guard = 2;
    s.Damage = gauge ? 80.0f : 30.0f;
    s.Chip = gauge ? 20.0f : 3.0f;
    s.Launch = gauge ? 1 : 0;
    s.Hit_Stop_Ms = gauge ? 300 : 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    if (gauge) {
        s.Clash_Kind = 1;
        s.No_Gauge = 1;
    }
    s.Knock = gauge ? 1.6f : 1.2f;
    s.Straight = 1;
}

void Projectile(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.005f, 1.2f, 1)) {
            Play_Se(4);
            Fire(row, 0);
            p.Hit_State = 0;
            // The wind-up overshoots to 1.2; setting the clock back makes the recovery in phase 1
            // start from 1.0.
            p.Motion_Pos = 1.0f;
        }
        break;
    case 1:
        if (Phase_Return(row, 0.005f, 0.0015f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Advancing_Strike(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.04f, 0.01f, 1.0f, 1);
        Dash_Step(row, 20);
        Arm_Hit_Window(row);
        break;
    case 1: {
        // The result is kept until the end so that the last frame still steps forward and tests
        // its hit window before End_Move.
        const int at_end = Phase_Clamp(row, 0, 0.008f, 2.0f);
        Dash_Step(row, 20);
        Arm_Hit_Window(row);
        if (at_end) End_Move(row);
        break;
    }
    default:
        break;
    }
}

// The hit is re-armed on every third frame of the rise, so each re-arm can land a new hit.
void Rising_Multi_Hit(int row)
{
    Player_Slot& p = Player[row];
    int& rearm = Rearm_Count_06[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Vert_Speed = 66;
            p.Air_Phase = 100;
            // Starting from 0 arms the first frame whatever an earlier jump left behind. The count
            // then runs 1, 2, 0, so frames 1, 4, 7 and so on re-arm.
            rearm = 0;
        }
        if (rearm == 0) p.Hit_State = 1;
        rearm += 1;
        if (rearm >= 3) rearm = 0;
        Dash_Step(row, 40);
        if (Air_Step_Rise(row)) p.Motion_Phase = 2;
        p.Motion_Pos += 0.06f;
        // At 0.06 a frame the clock reaches 1.0 on the 17th frame and stays there for the rest of
        // the rise.
        if (p.Motion_Pos >= 1.0f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
        }
        Arm_In_Window(row, Hit1_Open(row), Hit1_Close(row));
        break;
    case 2:
        Air_Fall(row);
        Phase_Clamp(row, 0.04f, 0.005f, 2.0f);
        Clear_Window(row);
        Land(row, 0.008f);
        break;
    default:
        break;
    }
}

// SP_5 jumps 1000 back; SP_6 and SP_7 land 300 and 600 beyond the opponent. Only x changes; a jump
// that Move_X refuses leaves the row where it is.
void Teleport_Jump(int row)
{
    Player_Slot& p = Player[row];
    const Player_Slot& o = Player[Other_Row(row)];
    const float facing = static_cast<float>(p.Facing);
    if (p.Action == SP_5) {
        if (Move_X(row, -1000.0f * facing) == 1) p.Pos_X -= 1000.0f * facing;
        return;
    }
    const float beyond = p.Action == SP_6 ? 300.0f : 600.0f;
    // Move_X is given the displacement, and the position is written only if it answers 1. With the
    // row at 0 facing 1 and the opponent at 800, SP_6 asks for 1100 and lands at 1100.
    if (Move_X(row, o.Pos_X - p.Pos_X + beyond * facing) == 1) p.Pos_X = o.Pos_X + beyond * facing;
}

void Teleport(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) Play_Se(19);
        if (Phase_Advance(row, 0.04f, 0.005f, 1.0f, 2)) {
            Teleport_Jump(row);
            // Turning has to come after the jump: Teleport_Jump measures along the old facing, and
            // SP_6 and SP_7 end on the opponent's far side.
            Face_Opponent(row);
        }
        break;
    case 2:
        if (Phase_Return(row, 0.04f, 0.005f)) End_Move(row);
        break;
    default:
        break;
    }
}

// Six shots about the body, each aimed once at the opponent's body point 0 as it was last drawn.
void Place_Aimed_Shots(int row)
{
    static const float Offset[6][2] = {{-300, 400}, {300, 400}, {500, 0}, {-500, 0}, {-300, -400}, {300, -400}};
    const Player_Slot& p = Player[row];
    const int other = Other_Row(row);
    const float facing = static_cast<float>(p.Facing);
    const float target_x = Bone_World[other][Root_Point].m[3][0];
    const float target_y = Bone_World[other][Root_Point].m[3][1];
    for (int n = 0; n < 6; ++n) {
        // These slots are filled directly instead of through Spawn_Shot, so state, direction,
        // shooter and position are all set by hand. The n + 1 leaves slot 0 to the hand
        // projectile.
        Shot_Object& s = Shot_Pool[row][n + 1];
        s.Shot_State = 2;
        s.Dir = p.Facing;
        s.Shooter = p.Table_Char;
        s.Guard = 2;
        // Only the x offset is mirrored by facing; the heights are the same on both sides.
        s.Shot_X = p.Pos_X + Offset[n][0] * facing;
        s.Shot_Y = Bone_World[row][Root_Point].m[3][1] + Offset[n][1];
        s.Shot_Z = p.Pos_Z;
        s.Shot_Fade = 4;
        s.Shot_Pulse = 0;
        s.Shot_Growth = 4;
        s.Half_W = 300;
        s.Half_H = 300;
        s.Speed = 30;
        s.Shot_Count = 31;
        s.Damage = 20;
        s.Chip = 2;
        s.Hit_Stop_Ms = 100;
        s.Launch = 1;
        s.Aura = 0;
        s.No_Gauge = 1;
        s.Clash_Kind = 0;
        s.Knock = 1.2f;
        s.Straight = 0;
        // Degrees, for the mover's aimed flight.
        s.Angle = Get_Angle(s.Shot_X, s.Shot_Y, target_x, target_y) / Deg_Const + 180.0f;
    }
}

void Aimed_Shots(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.005f, 1.0f, 1)) {
            Place_Aimed_Shots(row);
            p.Super_Flash = 0;
        }
        break;
    case 1:
        if (Phase_Return(row, 0.005f, 0.002f)) End_Move(row);
        break;
    default:
        break;
    }
}

// The row hangs in the air while it fires and until phase 1 ends, then falls.
void Air_Projectile(int row)
{
    Player_Slot& p = Player[row];
    if (p.Motion_Phase == 0) {
        if (p.Motion_Pos == 0) Play_Se(19);
        p.Air_Phase = 100;
        if (Phase_Advance(row, 0.08f, 0.005f, 1.5f, 1)) {
            p.Super_Flash = 0;
            Play_Se(4);
            Fire(row, 10);
            p.Hit_State = 0;
        }
    }
    // A separate if, not an else: on the frame that fires, phase 0 has just set phase 1, which
    // therefore takes its first step in the same call.
    if (p.Motion_Phase == 1) {
        // Nothing moves the row vertically before phase 2, so the speed for Air_Fall is set here,
        // just as the fall begins.
        if (Phase_Advance(row, 0.05f, 0.01f, 2.0f, 2)) p.Vert_Speed = 10;
    } else if (p.Motion_Phase == 2) {
        Air_Fall(row);
        Phase_Clamp(row, 0.04f, 0.005f, 3.0f);
        Clear_Window(row);
        Land(row, 0.008f);
    }
}

} // namespace

int Char_Action_06(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: case SP_2: Projectile(row); break;
    case SP_3: Advancing_Strike(row); break;
    case SP_4: Rising_Multi_Hit(row); break;
    case SP_5: case SP_6: case SP_7: Teleport(row); break;
    case O_D_1: Aimed_Shots(row); break;
    case O_D_2: Air_Projectile(row); break;
    default: break;
    }
    return 1;
}

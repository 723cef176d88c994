// Character 25: a charged blast in front with a melee hit at the same moment, a lobbed projectile, a
// short-range blast, and a gauge command grab that holds the victim for 19 frames and ends in an
// explosion on the spot. Its SP_4 motion is never played: it holds the pose of the grab's victim.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "platform/platform.h"

int Hold_Count_25[2];

namespace {

constexpr float Grab_Reach = 900;

void Win_Pose(int row)
{
    Win_Hold_Start(row);
    if (Phase_Advance(row, 0.05f, 0, 2.0f, 0)) Win_Hold_Count(row);
}

// What every explosion in place shares: it starts dying at once where it is put, on the floor's plane.
Shot_Object& Spawn_Blast(int row, float ahead, float y)
{
    Shot_Object& s = Spawn_Shot_Ahead(row, 0, ahead);
    s.Shot_State = 100;
    s.Shot_Y = y;
    s.Shot_Z = 0;
    s.Shot_Pulse = 0;
    s.Shot_Growth = 7;
    s.Half_W = 350;
    s.Half_H = 200;
    s.Speed = 0;
    s.Guard = 2;
    s.Launch = 1;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Straight = 1;
    s.Shot_Alpha = 1.0f;
    return s;
}

// The charged (SP_1) and the short (SP_3) blast, 400 in front.
void Spawn_Front_Blast(int row, float size, float y)
{
    Shot_Object& s = Spawn_Blast(row, 400, y);
    s.Shot_Fade = size;
    s.Damage = 35;
    s.Chip = 3.0f;
    s.Hit_Stop_Ms = 100;
    s.Knock = 1.4f;
}

void Spawn_Finisher(int row)
{
    Shot_Object& s = Spawn_Blast(row, 0, 630);
    s.Shot_Fade = 15;
    s.Damage = 80;
    s.Chip = 15.0f;
    s.Hit_Stop_Ms = 300;
    s.Knock = 2.0f;
}

void Spawn_Lob(int row)
{
    Shot_Object& s = Spawn_Shot_Ahead(row, 1, 100);
    s.Shot_Y = 660;
    s.Shot_Fade = 1;
    s.Shot_Pulse = 1;
    s.Shot_Growth = 2;
    s.Half_W = 200;
    s.Half_H = 200;
    s.Speed = 30;
    s.Guard = 2;
    s.Damage = 35;
    s.Chip = 2.0f;
    s.Launch = 1;
    s.Hit_Stop_Ms = 100;
    s.Aura = 0;
    s.Aura_Type = 2;
    s.Knock = 2.0f;
    s.Straight = 0;
    s.Shot_Count = 3;
    s.Bounce_Phase = 0;
    s.Bounce_Speed = 80;
}

// Seven frames at 1.0, then the blast and the melee hit together.
void Charged_Blast(int row)
{
    Player_Slot& p = Player[row];
    int& pause = Hold_Count_25[row];
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) pause = 6;
        if (!Phase_Clamp(row, 0.05f, 0, 1.0f)) break;
        pause -= 1;
        if (pause >= 0) break;
        Play_Se(10);
        Play_Se(10);
        Camera_Jolt = 1;
        Spawn_Front_Blast(row, 10, 630);
        p.Motion_Pos = 1.0f;
        p.Motion_Phase = 1;
        Arm_Hit_Window(row);
        break;
    case 1:
        Phase_Advance(row, 0.04f, 0.02f, 2.0f, 2);
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Clamp(row, 0.04f, 0.0005f, 4.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Lob(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (!Phase_Advance(row, 0.07f, 0, 1.0f, 1)) break;
        [[fallthrough]];
    case 1:
        if (Phase_Advance(row, 0.04f, 0.04f, 2.0f, 2)) {
            Spawn_Lob(row);
            p.Hit_State = 0;
        }
        break;
    case 2:
        if (Phase_Clamp(row, 0.005f, 0.002f, 3.0f)) End_Move(row);
        break;
    default:
        break;
    }
}

void Short_Blast(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        Phase_Advance(row, 0.06f, 0.02f, 1.0f, 1);
        break;
    case 1:
        if (Phase_Advance(row, 0.04f, 0.075f, 2.0f, 2)) {
            Play_Se(10);
            Camera_Jolt = 1;
            Spawn_Front_Blast(row, 5, 550);
        }
        Arm_Hit_Window(row);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0, 0.0085f)) End_Move(row);
        break;
    default:
        break;
    }
}

// ---- O_D_1: the command grab ----

void Catch(int row)
{
    Catch_Into_Hold(row, 250, SP_4);
    Hold_Count_25[row] = 18;
}

// The victim takes no throw damage: it flies off in the common thrown flight, struck by the explosion
// and by the move's own melee window, which opens at 3.0.
void Explode(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    Play_Se(10);
    Play_Se(10);
    p.Super_Flash = 0;
    p.Motion_Phase = 3;
    Thrown_Flight(row, 50, 50000, 1.0f);
    Camera_Jolt = 1;
    Spawn_Finisher(row);
    o.Avoid_Flag = 0;
    o.Throw_Lock = 0;
    Arm_Hit_Window(row);
}

void Command_Grab(int row)
{
    Player_Slot& p = Player[row];
    Player_Slot& o = Player[Other_Row(row)];
    switch (p.Motion_Phase) {
    case 0:
        Grab_Begin(row);
        break;
    case 10:
        if (p.Grab_Try == 1) {
            if (Try_Grab_Ground(row, Grab_Reach)) {
                Catch(row);
            } else {
                p.Super_Flash = 0;
                p.Motion_Speed = 0;
                p.Motion_Pos = 0;
                p.Motion_Phase = 4;
            }
            break;
        }
        // After the explosion the motion settles to its end.
        if (Phase_Clamp(row, 0, 0.0005f, 5.0f)) End_Move(row);
        break;
    case 1: {
        const int crossed = Phase_Advance(row, 0.08f, 0, 1.0f, 2);
        o.Motion_Pos = p.Motion_Pos;
        if (crossed) {
            p.Throw_Hold_2 = 0;
            o.Action = STAND;
            o.Motion_Speed = 0;
            o.Motion_Pos = 1.0f;
            o.Motion_Phase = 0;
            p.Throw_Hold = 1;
        }
        break;
    }
    case 2: {
        const int held = Phase_Clamp(row, 0.08f, 0, 3.0f);
        o.Motion_Pos = p.Motion_Pos;
        if (held && --Hold_Count_25[row] < 0) Explode(row);
        break;
    }
    case 3:
        Phase_Advance(row, 0.08f, 0.01f, 4.0f, 10);
        break;
    case 4:
        Phase_Advance(row, 0.04f, 0.005f, 1.0f, 5);
        break;
    case 5:
        if (Phase_Return(row, 0.04f, 0.0025f)) {
            p.Air_Phase = 0;
            End_Move(row);
        }
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_25(int row)
{
    switch (Player[row].Action) {
    case WIN_0: Win_Pose(row); break;
    case SP_1: Charged_Blast(row); break;
    case SP_2: Lob(row); break;
    case SP_3: Short_Blast(row); break;
    case O_D_1: Command_Grab(row); break;
    default: break;
    }
    return 1;
}

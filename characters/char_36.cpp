// Character 36: a charging rush in three lengths that hits again and again, on the ground or from the
// air; five homing bolts that appear behind the character; gauge: a long held hit in front of it. The
// difficulty option also tunes the rush here, beside the move table's rows it rewrites at every fight.
#include "characters/characters.h"
#include "characters/move_framework.h"

#include "match/match.h"
#include "models/models.h"
#include "platform/platform.h"
#include "shell/settings.h"

int Rush_Left_36[2];
int Air_Start_36[2];
int Rearm_Wait_36[2];

namespace {

constexpr int Body_Point = 0;

// A hit that has made contact comes back once the wait has run out.
void Rearm(int row)
{
    Player_Slot& p = Player[row];
    if (p.Hit_State != 4) return;
    Rearm_Wait_36[row] -= 1;
    if (Rearm_Wait_36[row] < 0) p.Hit_State = 1;
}

// The window of the repeating hits: each arming starts the wait again.
void Arm_Repeating(int row, int wait)
{
    if (!Window_Arms_Now(row, Hit1_Open(row), Hit1_Close(row))) return;
    Rearm_Wait_36[row] = wait;
    Arm_Window(row);
}

struct Rush_Form {
    float accel, dash;
    int length;
    float slow_dash;
};

Rush_Form Rush_Of(int action)
{
    switch (action) {
    case SP_1: return {0.075f, 80, 12, 40};
    case SP_2: return {0.055f, 100, 31, 50};
    default: return {0.025f, 180, 31, 75};
    }
}

void End_Standing(int row)
{
    Player_Slot& p = Player[row];
    p.Pos_Y = 0;
    p.Air_Phase = 0;
    End_Move(row);
}

// SP_1 to SP_3: at any difficulty but the lowest the rush passes through the opponent's body.
void Rush(int row)
{
    Player_Slot& p = Player[row];
    const Rush_Form form = Rush_Of(p.Action);
    switch (p.Motion_Phase) {
    case 0:
        if (p.Motion_Pos == 0) {
            p.Pass_Flag = Difficulty != 0 ? 1 : 0;
            Air_Start_36[row] = p.Air_Phase > 0 ? 1 : 0;
        }
        p.Air_Phase = 100;
        if (Phase_Advance(row, 0.05f, 0.03f, 1.0f, 1)) {
            Rearm_Wait_36[row] = 0;
            Rush_Left_36[row] = form.length;
            Play_Se(10);
        }
        break;
    case 1:
        // The clock passes 1.0 every frame and is held there while the rush lasts.
        Clock_Step(row, 0.04f, form.accel);
        Dash_Step(row, form.dash);
        Rearm(row);
        p.Motion_Speed = 0;
        p.Motion_Pos = 1.0f;
        Rush_Left_36[row] -= 1;
        if (Rush_Left_36[row] < 0) {
            p.Pass_Flag = 0;
            p.Motion_Phase = 2;
            p.Air_Phase = 100;
        }
        Arm_Repeating(row, 6);
        Disarm_Past(row, Hit1_Close(row));
        break;
    case 2:
        Dash_Step(row, form.slow_dash);
        Clear_Window(row);
        if (Phase_Advance(row, 0, Difficulty < 3 ? 0.006f : 0.008f, 2.0f, 3)) {
            if (Air_Start_36[row] == 0)
                End_Standing(row);
            else
                p.Vert_Speed = 20;
        }
        break;
    case 3:
        Clear_Window(row);
        if (Air_Fall(row)) {
            if (Difficulty < 3)
                Land(row, 0.008f);
            else
                End_Standing(row);
        }
        break;
    default:
        break;
    }
}

// The bolts by slot: where each appears behind the character, from its own body point. Slot 3 gets
// the bolts' fields but neither a state nor a position.
struct Bolt_Place {
    int slot;
    float back, rise;
};
constexpr Bolt_Place Bolts[] = {{1, 300, 400}, {2, 100, 800}, {3, 0, 0}, {4, 500, 0}, {5, 300, -400}, {6, 100, -800}};

void Spawn_Bolts(int row)
{
    const Player_Slot& p = Player[row];
    const int other = Other_Row(row);
    const float body_y = Bone_World[row][Body_Point].m[3][1];
    for (const Bolt_Place& b : Bolts) {
        Shot_Object& s = Shot_Pool[row][b.slot];
        if (b.slot != 3) s.Shot_State = 2;
        s.Dir = p.Facing;
        s.Shooter = p.Table_Char;
        s.Guard = 2;
        if (b.slot != 3) {
            s.Shot_X = p.Pos_X - static_cast<float>(p.Facing) * b.back;
            s.Shot_Y = body_y + b.rise;
        }
        s.Shot_Z = p.Pos_Z;
        s.Shot_Fade = 4;
        s.Shot_Pulse = 0;
        s.Shot_Growth = 4;
        s.Half_W = 350;
        s.Half_H = 350;
        s.Speed = 30;
        s.Shot_Count = 31;
        s.Damage = 20;
        s.Chip = 2.0f;
        s.Hit_Stop_Ms = 100;
        s.Launch = 1;
        s.Aura = 0;
        s.No_Gauge = 0;
        s.Clash_Kind = 0;
        s.Knock = 1.2f;
        s.Straight = 0;
        // Degrees from the bolt toward the opponent's body, turned about.
        s.Angle = Get_Angle(s.Shot_X, s.Shot_Y, Bone_World[other][Body_Point].m[3][0],
                            Bone_World[other][Body_Point].m[3][1]) /
                      Deg_Const +
                  180;
    }
}

void Homing_Bolts(int row)
{
    Player_Slot& p = Player[row];
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0.04f, 0.005f, 1.0f, 1)) {
            Spawn_Bolts(row);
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

// O_D_1: the clock is held inside the window from its open to 2.5, hitting again after each contact.
void Held_Hit(int row)
{
    Player_Slot& p = Player[row];
    const float open = Hit1_Open(row), close = Hit1_Close(row);
    switch (p.Motion_Phase) {
    case 0:
        if (Phase_Advance(row, 0, 0.03f, open, 1)) p.Super_Flash = 0;
        p.Hit_State = 1;
        Arm_In_Window(row, open, close);
        break;
    case 1:
        p.Motion_Pos += 0.03f;
        if (p.Motion_Pos >= 2.5f) {
            p.Motion_Speed = 0;
            p.Motion_Pos = 1.0f;
            p.Motion_Phase = 2;
        }
        Rearm(row);
        Arm_Repeating(row, 5);
        Disarm_Below(row, open);
        break;
    case 2:
        Clear_Window(row);
        if (Phase_Return(row, 0.04f, 0.005f)) {
            End_Move(row);
            p.Air_Phase = 0;
        }
        break;
    default:
        break;
    }
}

} // namespace

int Char_Action_36(int row)
{
    switch (Player[row].Action) {
    case SP_1: case SP_2: case SP_3: Rush(row); break;
    case SP_4: Homing_Bolts(row); break;
    case O_D_1: Held_Hit(row); break;
    default: break;
    }
    return 1;
}

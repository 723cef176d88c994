// Movement along the stage with its walls and body collision, facing, time and gauge conversions, and
// the switches into blended transition poses. Every fight routine and every character action uses them.
#include "match/action_internal.h"

#include <cmath>

namespace {

constexpr float Wall = 4000.0f;
constexpr float Half_Body = 330.0f;
constexpr float Body_Height = 600.0f;
// While dashing, a player turns round only once it has run this far past the opponent.
constexpr float Dash_Turn_Lead = 1500.0f;
constexpr float Pi_Over_180 = 0.017453292f;

const Motion_Timing_Record Zero_Timing{};

bool Bodies_Overlap(const Player_Slot& p, const Player_Slot& o, float new_x)
{
    return o.Pos_X - Half_Body < new_x && new_x < o.Pos_X + Half_Body && o.Pos_Y + Body_Height > p.Pos_Y &&
           p.Pos_Y + Body_Height > o.Pos_Y;
}

void Push_Out(Player_Slot& p, const Player_Slot& o)
{
    const float beyond = o.Pos_X + Half_Body, before = o.Pos_X - Half_Body;
    float x = p.Pos_X >= o.Pos_X ? beyond : before;
    // A mover level with a body backed into a wall is put on the stage's side of it, not past the wall.
    if (x > Wall)
        x = before;
    else if (x < -Wall)
        x = beyond;
    p.Pos_X = x;
}

// The opponent stands with its back at a wall: avoiding and passing players still collide there.
bool Back_At_Wall(const Player_Slot& o)
{
    return (o.Facing == 1 && o.Pos_X <= -Wall) || (o.Facing == -1 && o.Pos_X >= Wall);
}

// Steps 1 to 5 of both movers: 0 refused or placed, 2 at a wall, 1 free, -1 when the body rules decide.
int Move_Bounds(int row, float dx)
{
    Player_Slot& p = Player[row];
    const Player_Slot& o = Opponent_Of(row);
    const float new_x = p.Pos_X + dx;

    const bool away = (p.Facing == 1 && dx < 0) || (p.Facing == -1 && dx > 0);
    if (std::fabs(new_x - o.Pos_X) > View_Width && away) return 0;

    // Keep a player who is beyond the opponent on its back side inside the camera's window.
    const float sum = p.Pos_X + o.Pos_X;
    if (p.Facing == 1 && dx > 0) {
        if ((sum + dx + View_Width) / 2 < Wall && (sum + View_Width) / 2 < p.Pos_X) {
            p.Pos_X = (sum + View_Width) / 2;
            return 0;
        }
    }
    if (p.Facing == -1 && dx < 0) {
        if ((sum + dx) / 2 - View_Width / 2 > -Wall && sum / 2 - View_Width / 2 > p.Pos_X) {
            p.Pos_X = sum / 2 - View_Width / 2;
            return 0;
        }
    }

    if (new_x > Wall) {
        p.Pos_X = Wall;
        return 2;
    }
    if (new_x < -Wall) {
        p.Pos_X = -Wall;
        return 2;
    }
    if (p.Pos_Y + Body_Height < o.Pos_Y && o.Air_Phase > 0) return 1;
    return -1;
}

void Clear_Command_Flags(Player_Slot& p)
{
    for (int& f : p.Command_Flags) f = 0;
}

void Turn(Player_Slot& p, int facing)
{
    p.Facing = facing;
    p.Yaw = Yaw_For(facing);
    Clear_Command_Flags(p);
}

void Turn_Toward(Player_Slot& p, const Player_Slot& o, bool except_dash)
{
    const bool may_turn = !except_dash || p.Action != DASH;
    if (may_turn && p.Facing == 1 && p.Pos_X > o.Pos_X) Turn(p, -1);
    if (may_turn && p.Facing == -1 && p.Pos_X < o.Pos_X) Turn(p, 1);
    if (p.Facing == -1 && p.Yaw == Yaw_Face_Right) p.Yaw = Yaw_Face_Left;
    if (p.Facing == 1 && p.Yaw == Yaw_Face_Left) p.Yaw = Yaw_Face_Right;
}

// Pose A from motion a at a fractional frame, pose B from key b of motion b, written as keys 0 and 1
// of the target motion.
void Write_Blend(int row, int motion_a, float frame_a, int motion_b, float key_b, int flag, int target)
{
    Blend_Pose(Row_Motion(row, motion_a), flag, frame_a, row);
    Blend_Pose_Key_B(Row_Motion(row, motion_b), flag, key_b, row);
    Set_Pose_Key_0(Row_Motion(row, target), row);
    Set_Pose_Key_1(Row_Motion(row, target), row);
}

void Enter_Blend_Target(Player_Slot& p, int action)
{
    p.Action = action;
    p.Air_Phase = 0;
    p.Pos_Y = 0;
    p.Hit_State = 0;
    p.Motion_Speed = 0;
    p.Motion_Phase = 0;
    p.Motion_Pos = 0;
}

} // namespace

const Motion_Timing_Record& Timing_Row(int char_no, int action)
{
    if (char_no < 0 || char_no >= Char_Count || action < 0 || action >= Action_Count) return Zero_Timing;
    return Motion_Timing[char_no][action];
}

bool Motion_Set_Loaded(int row)
{
    return row >= 0 && row <= 1 && Motion_Flag[row] == 1 && Motion_Table[row] != nullptr;
}

Motion_Data* Row_Motion(int row, int action)
{
    return &Motion_Table[row][action];
}

void Blend_To(int row, int motion_a, float frame, int motion_b, float key, int end_mode)
{
    if (Motion_Set_Loaded(row)) Write_Blend(row, motion_a, frame, motion_b, key, 0, BLEND);
    Player[row].Action = BLEND;
    Player[row].Blend_End_Mode = end_mode;
}

int Knock_Back_Step(int row, float d)
{
    Player_Slot& p = Player[row];
    const float along = std::sin(-p.Yaw) * d;
    const int result = Move_X(row, along);
    if (result == 1) {
        p.Pos_X += along;
        p.Pos_Z += std::cos(-p.Yaw) * d;
    }
    return result;
}

bool Spawn_Smoke_Sprite(int row, float x, float y, float z)
{
    for (Shot_Object& s : Smoke_Sprite_Pool[row]) {
        if (s.Active != 0) continue;
        s.Active = 1;
        s.Shot_X = x;
        s.Shot_Y = y;
        s.Shot_Z = z;
        s.Angle = static_cast<float>(Rand_N(360)) * Pi_Over_180;
        s.Scale = 0;
        return true;
    }
    return false;
}

int Move_X(int row, float dx)
{
    const int bounds = Move_Bounds(row, dx);
    if (bounds >= 0) return bounds;
    Player_Slot& p = Player[row];
    const Player_Slot& o = Opponent_Of(row);
    const float new_x = p.Pos_X + dx;

    if (p.Avoid_Flag == 0 && o.Avoid_Flag == 0 && p.Pass_Flag == 0 && o.Pass_Flag == 0) {
        if (!Bodies_Overlap(p, o, new_x)) return 1;
        Push_Out(p, o);
        return 3;
    }
    // Avoiding or passing players go through each other except against a player backed into a wall.
    const bool passing = p.Pass_Flag == 1 || o.Pass_Flag == 1 || p.Avoid_Flag == 1 || o.Avoid_Flag == 1;
    if (passing && Back_At_Wall(o) && Bodies_Overlap(p, o, new_x)) {
        Push_Out(p, o);
        return 3;
    }
    return 1;
}

int Move_X_2(int row, float dx)
{
    const int bounds = Move_Bounds(row, dx);
    if (bounds >= 0) return bounds;
    Player_Slot& p = Player[row];
    const Player_Slot& o = Opponent_Of(row);
    if (p.Avoid_Flag != 0 || o.Avoid_Flag != 0 || p.Pass_Flag != 0 || o.Pass_Flag != 0) return 1;
    if (!Bodies_Overlap(p, o, p.Pos_X + dx)) return 1;
    Push_Out(p, o);
    return 0;
}

void Face_Opponent(int row)
{
    Player_Slot& p = Player[row];
    const Player_Slot& o = Opponent_Of(row);
    Turn_Toward(p, o, true);
    if (p.Action == DASH) {
        if (p.Facing == 1 && o.Pos_X + Dash_Turn_Lead < p.Pos_X) Turn(p, -1);
        if (p.Facing == -1 && o.Pos_X - Dash_Turn_Lead > p.Pos_X) Turn(p, 1);
    }
}

void Face_Opponent_2(int row)
{
    Turn_Toward(Player[row], Opponent_Of(row), false);
}

float Get_Angle(float x1, float y1, float x2, float y2)
{
    float dx = x2 - x1;
    const float dy = y2 - y1;
    if (dx == 0) dx = 0.0001f;
    // The slope is rounded to single precision before its arc tangent is taken.
    const float r = dy / dx;
    const float a = static_cast<float>(std::atan(static_cast<double>(r)));
    if (dx > 0) return a < 0 ? a + 360 * Deg_Const : a;
    return a + 180 * Deg_Const;
}

int Ms_To_Frame(int milliseconds)
{
    return milliseconds / 16;
}

void Add_Gauge(int row, float amount)
{
    if (Opponent_Of(row).Halted == 1) return;
    Player_Slot& p = Player[row];
    p.Gauge += amount;
    if (p.Gauge >= 100) p.Gauge = 100;
}

void Add_Combo_Damage(int attacker_row, float damage)
{
    // A hit taken ends the lingering shots of characters 9 and 27.
    const int victim = 1 - attacker_row;
    if (Player[victim].Char_No == 9) Shot_Pool[victim][2].Shot_State = 0;
    if (Player[victim].Char_No == 27) Shot_Pool[victim][6].Shot_State = 0;

    Player_Slot& p = Player[attacker_row];
    if (p.Combo_Hits >= 1) {
        p.Combo_Show_State = 1;
        p.Combo_Show_Alpha = 0;
        p.Combo_Hits += 1;
        p.Combo_Shown = p.Combo_Hits;
    } else {
        p.Combo_Hits = 1;
        p.Combo_Damage = 0;
    }
    p.Combo_Damage += damage;
    if (p.Combo_Shown <= p.Combo_Hits) p.Combo_Damage_Shown = p.Combo_Damage;
    if (p.Max_Damage < p.Combo_Damage) p.Max_Damage = p.Combo_Damage;
}

void Clear_Action_Flags(int row)
{
    Player_Slot& p = Player[row];
    p.Avoid_Flag = 0;
    p.Down_Flag = 0;
    p.Invuln_Flag = 0;
    p.Pass_Flag = 0;
}

void Reset_Model_Yaw(int)
{
    for (int row = 0; row < 2; ++row) {
        Player[row].Model_Yaw = Yaw_For(Player[row].Facing);
        Player[row].Pass_Flag = 0;
    }
}

void Start_Blend_Current(int row, float blend_step, float frame_a, float key_b, int angle_flag)
{
    Player_Slot& p = Player[row];
    if (Motion_Set_Loaded(row)) Write_Blend(row, p.Action, frame_a, p.Action, key_b, angle_flag, BLEND);
    p.Blend_Step = blend_step;
    p.Blend_End_Mode = 16;
    Enter_Blend_Target(p, BLEND);
}

void Start_Blend_Action(int row, float frame_a, float key_b, int angle_flag, int target_action)
{
    Player_Slot& p = Player[row];
    if (Motion_Set_Loaded(row)) Write_Blend(row, p.Action, frame_a, p.Action, key_b, angle_flag, target_action);
    Enter_Blend_Target(p, target_action);
}

void Blend_Sit_To_Stand(int row, float blend_step)
{
    Player_Slot& p = Player[row];
    if (Motion_Set_Loaded(row)) Write_Blend(row, SIT, 0, STAND, 0, 0, BLEND);
    p.Blend_Step = blend_step;
    p.Blend_End_Mode = 9;
    Enter_Blend_Target(p, BLEND);
}

int Return_One(int)
{
    return 1;
}

void Recovery_Jump(int row)
{
    Player_Slot& p = Player[row];
    p.Vert_Speed = 50.0f;
    Play_Se(11);
    p.Invuln_Timer = 10;
    p.Jump_Window = 5;
    p.Action = JUMP;
    p.Motion_Speed = 0.0f;
    p.Air_Motion_Phase = 0;
    p.Motion_Pos = 0.0f;
    p.Tap_State = 0;
    p.Defence_Div = 1.0f;
    Release_With_Hit_Flags(p);
    p.Pos_Y += 250.0f;
    Player_Slot& o = Opponent_Of(row);
    o.Combo_Hits = 0;
    o.Combo_Damage = 0.0f;
}

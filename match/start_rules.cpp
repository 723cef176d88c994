// The two gates through which attacks, special moves and gauge moves start.
#include "match/action_internal.h"

namespace {

bool Is_Move(int a)
{
    return a >= SP_1 && a <= O_D_8;
}
bool Is_Gauge_Move(int a)
{
    return a >= O_D_1 && a <= O_D_8;
}
bool Is_Air_Normal(int a)
{
    return a == J_ATT_1 || a == J_ATT_2 || a == J_ATT_3;
}
bool Cancel_Refused(const Attack_Data_Record& record, int a)
{
    return record.No_Attack_Cancel == 1 && a >= S_ATT_1 && a <= BURST;
}

// The refusals both gates share: a busy projectile slot, power mode, a gauge short of full and air
// normals right after a jump start.
bool Shared_Refusal(int row, int a)
{
    const Player_Slot& p = Player[row];
    const Attack_Data_Record& record = Attack_Row(p.Char_No, a);
    if (record.Fires_Shot == 1 && Shot_Pool[row][record.Shot_Slot].Shot_State != 0) return true;
    if (p.Power_Mode == 1) return true;
    if (Is_Gauge_Move(a) && p.Gauge != 100.0f) return true;
    if (p.Air_Attack_Wait > 0 && Is_Air_Normal(a)) return true;
    return false;
}

// Character 27's two forms own different moves; its last gauge move needs low life.
bool Form_Refusal(int row, int a)
{
    const Player_Slot& p = Player[row];
    if (p.Char_No != 27) return false;
    if (p.Form == 1) {
        switch (a) {
        case SP_1: case SP_2: case SP_3: case SP_5: case SP_7: case SP_8: case SP_9: case O_D_3: case O_D_6:
            return true;
        default:
            break;
        }
    }
    if (p.Form == 0 && ((a >= SP_11 && a <= SP_20) || a == O_D_4 || a == O_D_5)) return true;
    return a == O_D_6 && !(Row_Life(row) < 72);
}

// Steps 1 to 5 of a start: latch, flags, start sound, the normals' chain flags, the direction history
// of a move, and the fresh motion.
void Begin(int row, int a, int input_kind)
{
    Player_Slot& p = Player[row];
    if (input_kind >= 0 && input_kind <= 3) Button_Latch[input_kind][row] = 1;
    p.Attack_Flag = 1;
    p.Cancel_Lock = 1;
    p.Action_Lock = 1;
    p.Launch_Made = 0;
    Play_Se(1);

    // Light, medium, heavy standing or air, then light, medium, heavy crouching.
    int* f = p.Hit_Flags;
    if (Is_Move(a) || a == S_ATT_3 || a == D_ATT_3 || a == J_ATT_3) {
        for (int i = 0; i < 6; ++i) f[i] = 1;
    } else if (a == J_ATT_1) {
        f[0] = 1;
    } else if (a == S_ATT_2 || a == J_ATT_2) {
        f[1] = f[0] = f[3] = 1;
    } else if (a == D_ATT_2) {
        f[4] = f[0] = f[3] = 1;
    }
    if (Is_Move(a))
        for (int& d : p.Dir_History) d = 0;

    p.Hit_State = 1;
    p.Action = a;
    p.Motion_Speed = 0;
    p.Motion_Phase = 0;
    p.Motion_Pos = 0;
    const float start_time = Attack_Row(p.Char_No, a).Start_Time;
    if (start_time != 0) p.Motion_Pos = start_time;
}

// Steps 7 to 9: the gauge move's flash, the model turned to the facing, and the posture.
void Finish(int row, int a)
{
    Player_Slot& p = Player[row];
    if (Is_Gauge_Move(a)) {
        p.Freeze = 25;
        p.Super_Flash = 1;
        p.Gauge = 0;
        Play_Se(6);
    }
    p.Model_Yaw = Yaw_For(p.Facing);
    if (a == S_ATT_1 || a == S_ATT_2 || a == S_ATT_3 || a == S_ATT_4) {
        p.Air_Phase = 0;
    } else if (a == D_ATT_1 || a == D_ATT_2 || a == D_ATT_3 || a == D_ATT_4) {
        p.Air_Phase = -1;
    } else if (a > J_ATT_4 && p.Air_Phase <= 0) {
        p.Air_Phase = 0;
    }
}

} // namespace

int Start_Action(int row, int action, int input_kind)
{
    const Player_Slot& p = Player[row];
    const int a = action;
    const Attack_Data_Record& record = Attack_Row(p.Char_No, a);

    if (p.Action >= S_ATT_1 && Cancel_Refused(Attack_Row(p.Char_No, p.Action), a)) return 0;
    if (Is_Move(a) && record.Posture == 0 && p.Air_Phase > 0) return 0;
    if (Is_Move(a) && record.Posture == 1 && p.Air_Phase <= 0) return 0;
    if (record.Chase_Lock == 1 && p.Chase_Wait > 0) return 0;
    if (Shared_Refusal(row, a)) return 0;
    if (p.Action == BLEND && p.Blend_End_Mode == 12) return 0;
    if (Form_Refusal(row, a)) return 0;

    Begin(row, a, input_kind);
    if (record.Evade_Kind == 1) Player[row].Invuln_Flag = 1;
    if (record.Evade_Kind == 2) Player[row].Avoid_Flag = 1;
    Finish(row, a);
    return 1;
}

int Start_Action_Free(int row, int action, int input_kind)
{
    if (Cancel_Refused(Attack_Row(Player[row].Char_No, action), action)) return 0;
    if (Shared_Refusal(row, action)) return 0;

    Player[row].Air_Phase = 0;
    Begin(row, action, input_kind);
    Finish(row, action);
    return 1;
}

// The attack table: storage, the fill order and the row accessor.
#include "movedata/fill.h"

#include <algorithm>
#include <cstring>

// The second index is the action minus Attack_Row_Base, unlike Motion_Timing, which is indexed by
// the action itself.
Attack_Data_Record Attack_Data[Char_Count][Action_Count];

namespace {

const Attack_Data_Record Zero_Row{};

// The Fixed_Box marker does not reach the record: such a window is stored with its bone flag off
// and bone 0. Windows 2 and 3 also set an On flag.
void Write_Window(Attack_Data_Record& r, int index, const Window_Spec& w)
{
    bool on_bone = w.bone != Fixed_Box;
    int bone = on_bone ? w.bone : 0;
    switch (index) {
    case 0:
        r.Open_1 = w.open;
        r.Close_1 = w.close;
        std::copy(w.box, w.box + 4, r.Box_1);
        r.Bone_On_1 = on_bone;
        r.Bone_1 = bone;
        break;
    case 1:
        r.Hit_2_On = 1;
        r.Open_2 = w.open;
        r.Close_2 = w.close;
        std::copy(w.box, w.box + 4, r.Box_2);
        r.Bone_On_2 = on_bone;
        r.Bone_2 = bone;
        break;
    default:
        r.Hit_3_On = 1;
        r.Open_3 = w.open;
        r.Close_3 = w.close;
        std::copy(w.box, w.box + 4, r.Box_3);
        r.Bone_On_3 = on_bone;
        r.Bone_3 = bone;
        break;
    }
}

// One nonzero box number is enough, so {0, 200, 500, 800} counts as a window.
bool Window_Present(const Window_Spec& w)
{
    return w.box[0] != 0 || w.box[1] != 0 || w.box[2] != 0 || w.box[3] != 0;
}

// Absent windows and a missing shot leave their fields untouched, so the row has to be zeroed
// beforehand.
void Write_Row(int char_no, const Move_Spec& m)
{
    Attack_Data_Record& r = Attack_Data[char_no][m.action - Attack_Row_Base];
    for (int i = 0; i < 3; ++i)
        if (Window_Present(m.hit[i]))
            Write_Window(r, i, m.hit[i]);
    r.Hit_Stop_Ms = m.stop_ms;
    r.Damage = m.damage;
    r.Chip = m.chip;
    r.Knock = m.knock;
    r.Guard_1 = m.guard;
    r.Launch = m.launch;
    r.Command = m.command;
    r.Button = m.button;
    r.Posture = m.posture;
    if (m.shot != No_Shot) {
        r.Shot_Slot = m.shot;
        r.Fires_Shot = 1;
    }
}

void Write_List(int char_no, Move_List list)
{
    for (int i = 0; i < list.count; ++i)
        Write_Row(char_no, list.moves[i]);
}

// The first match wins here, while in Write_List a later duplicate overwrites an earlier one; keep
// one row per action.
const Move_Spec* Find_Move(Move_List list, int action)
{
    for (int i = 0; i < list.count; ++i)
        if (list.moves[i].action == action)
            return &list.moves[i];
    return nullptr;
}

}  // namespace

// Special rows go in after normal ones, and Apply_Switches runs once all rows of the range are
// written.
void Fill_Chars(int first, int last)
{
    for (int c = first; c <= last; ++c) {
        Write_List(c, Normal_Moves(c));
        Write_List(c, Special_Moves(c));
    }
    Apply_Switches(first, last);
}

void Init_Attack_Data()
{
    // Clearing comes first, as it would wipe any row written earlier. The fills then cover 0-10,
    // 11-17, 18-26, 27-38 and 39-44, each character once.
    std::memset(Attack_Data, 0, sizeof Attack_Data);
    Apply_Grab_Switches();
    Fill_Chars(0, 10);
    Init_Motion_Timing();
    Init_Attack_Data_2();
    Init_Attack_Data_3();
    Init_Attack_Data_4();
    Init_Attack_Data_5();
}

void Init_Attack_Data_2()
{
    Fill_Chars(11, 17);
}

void Init_Attack_Data_3()
{
    Fill_Chars(18, 26);
}

void Init_Attack_Data_4()
{
    Fill_Chars(27, 38);
}

void Init_Attack_Data_5()
{
    Fill_Chars(39, 44);
}

// An index out of range gets the shared zero row, so callers receive a valid reference either way.
const Attack_Data_Record& Attack_Row(int char_no, int action)
{
    if (char_no < 0 || char_no >= Char_Count || action < Attack_Row_Base ||
        action >= Attack_Row_Base + Action_Count)
        return Zero_Row;
    return Attack_Data[char_no][action - Attack_Row_Base];
}

float Motion_Key_End(int char_no, int action)
{
    if (char_no < 0 || char_no >= Char_Count || action < 0 || action >= Action_Count)
        return 0;
    const Motion_Timing_Record& t = Motion_Timing[char_no][action];
    switch (action) {
    case JUMP:
        return 2.0f;  // the falling half plays from 1 to 2
    case STAND: case WALK: case DASH: case J_DASH_ADV: case J_DASH_BACK: case SIT: case BACK_DASH:
        return t.End_0;
    case BURST:
        return 1.0f;  // its hit is armed when the motion reaches 1.0
    default:
        break;
    }
    // A normal attack the character lacks ends at 0. With End_Mode_1 at 2, an End_0 of 1 and a
    // Loop_Time of 2.4 give 2.4.
    if (action >= S_ATT_1 && action <= J_ATT_3) {
        if (!Find_Move(Normal_Moves(char_no), action))
            return 0;
        return t.End_Mode_1 == 2 ? std::max(t.End_0, t.Loop_Time) : t.End_0;
    }
    if (const Move_Spec* m = Find_Move(Special_Moves(char_no), action))
        return m->key_end;
    return 0;
}

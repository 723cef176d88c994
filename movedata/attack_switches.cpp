// Switches that turn single rules on for single moves. Every row not listed keeps 0.
#include "movedata/fill.h"

#include <cstddef>
#include <iterator>

namespace {

// Key of one attack row, used by lists whose members all receive the same value. A list can mix
// characters in any order, since the helpers test each entry by itself.
struct Move_Ref {
    int char_no, action;
};

// The same key with a value per row. The value is a float so that one entry type serves every
// numeric field; Set_Values casts it to the field's own type. The small whole numbers used here
// are exact in a float, so 700 arrives as 700.
struct Move_Value {
    int char_no, action;
    float value;
};

const Move_Ref No_Attack_Cancel_Moves[] = {{39, D_ATT_3}};

// Independent of Contact_As_Normal_Moves although four of the five rows appear in both: 27's SP_13
// is listed only here.
const Move_Ref Chase_Ok_Moves[] = {{10, SP_8}, {20, SP_7}, {27, SP_6}, {27, SP_13}, {32, SP_13}};

const Move_Ref Contact_As_Normal_Moves[] = {
    {1, SP_7},  {3, SP_10}, {4, SP_3},  {10, SP_8}, {12, SP_9},  {20, SP_7},  {22, SP_5},
    {27, SP_6}, {31, SP_3}, {31, SP_6}, {31, SP_7}, {32, SP_9},  {32, SP_10}, {32, SP_13},
    {38, SP_9}, {40, SP_1}, {40, SP_2},
};

// The grab moves; 27's SP_17 measures its own reach.
const Move_Ref Grab_Moves[] = {
    {0, SP_3}, {0, SP_4}, {14, SP_2}, {15, SP_5}, {21, SP_2}, {25, O_D_1}, {27, SP_17}, {42, O_D_1},
};

// Wider than Grab_Moves: 22's SP_6, for example, gets a reach of 500 without the Grab flag. Being
// listed here therefore does not make a row a grab, and a new grab move that needs a reach from
// this table has to be entered in both lists.
const Move_Value Grab_Reach_Moves[] = {
    {0, SP_3, 700},  {0, SP_4, 1000}, {14, SP_2, 800}, {15, SP_5, 800},  {21, SP_2, 900},
    {25, O_D_1, 800}, {42, O_D_1, 800}, {0, SP_6, 400},  {0, O_D_1, 400},  {22, SP_6, 500},
    {22, SP_7, 500}, {22, SP_8, 500},  {24, SP_3, 400}, {42, SP_4, 400},  {42, SP_5, 400},
};

// The same row has -1 in Cpu_Range_Moves, so the computer does not choose it.
const Move_Ref Throw_Moves[] = {{22, S_ATT_4}};

// The value tells two kinds apart, 1 and 2, so this cannot be a plain Move_Ref list.
const Move_Value Evade_Kind_Moves[] = {
    {3, SP_5, 1},  {11, SP_5, 1}, {22, SP_3, 1}, {27, SP_4, 1}, {29, SP_2, 1}, {34, SP_3, 1},
    {34, SP_4, 1}, {38, SP_7, 1}, {2, SP_1, 2},  {2, SP_2, 2},  {2, SP_3, 2},  {21, SP_1, 2},
};

const Move_Ref Chase_Lock_Moves[] = {{11, SP_6}, {11, SP_7}};

const Move_Ref Turn_Victim_Moves[] = {{20, SP_6}, {37, SP_6}};

const Move_Value Start_Time_Moves[] = {{27, O_D_3, 1.0f}};

const Move_Value Hold_Frames_Moves[] = {
    {10, O_D_3, 8}, {16, O_D_3, 30}, {23, O_D_1, 5}, {36, O_D_1, 8}, {38, O_D_1, 14}, {39, O_D_1, 8},
};

// BURST rows get theirs with the burst itself.
const Move_Ref No_Stock_Cancel_Moves[] = {
    {9, SP_3},   {9, SP_4},   {9, SP_5},   {13, SP_6},  {13, SP_7},  {16, SP_4},  {21, SP_1},
    {22, SP_6},  {22, SP_7},  {22, SP_8},  {23, SP_1},  {23, SP_5},  {27, SP_10}, {27, SP_17},
    {42, SP_4},  {42, SP_5},  {44, SP_4},
};

// Every gauge move takes No_Gauge except these.
const Move_Ref Gauge_Moves_With_Gauge[] = {
    {0, O_D_1},  {3, O_D_1},  {3, O_D_2},  {6, O_D_1},  {6, O_D_2},  {8, O_D_1},  {10, O_D_1},
    {11, O_D_1}, {11, O_D_2}, {16, O_D_1}, {19, O_D_2}, {22, O_D_2}, {24, O_D_1}, {28, O_D_2},
    {30, O_D_1}, {31, O_D_1}, {33, O_D_1}, {34, O_D_2}, {37, O_D_1},
};

// A key matches one exact action, so a standing entry does not cover its D or J counterpart. That
// is why 30 and 36 spell out all nine rows from S_ATT_1 to J_ATT_3.
const Move_Ref Break_Shots_Moves[] = {
    {4, SP_1},    {4, O_D_1},   {10, SP_5},   {13, SP_1},   {13, SP_2},   {13, O_D_1},
    {24, O_D_1},  {25, SP_1},   {25, O_D_1},  {29, SP_2},   {30, S_ATT_1}, {30, D_ATT_1},
    {30, J_ATT_1}, {30, S_ATT_2}, {30, D_ATT_2}, {30, J_ATT_2}, {30, S_ATT_3}, {30, D_ATT_3},
    {30, J_ATT_3}, {30, SP_1},   {30, SP_2},   {36, S_ATT_1}, {36, D_ATT_1}, {36, J_ATT_1},
    {36, S_ATT_2}, {36, D_ATT_2}, {36, J_ATT_2}, {36, S_ATT_3}, {36, D_ATT_3}, {36, J_ATT_3},
    {36, SP_1},   {36, SP_2},   {36, SP_3},   {36, O_D_1},  {38, O_D_1},  {40, SP_1},
    {40, SP_2},   {40, O_D_1},  {41, SP_5},
};

// Grouped by value, not by character, so one character can turn up in several groups. A row holds
// a single sound number: if it were listed twice, the later entry would win.
const Move_Value Hit_Sound_Moves[] = {
    {3, S_ATT_3, 1},  {3, D_ATT_3, 1},  {3, J_ATT_3, 1},
    {10, S_ATT_2, 2}, {10, D_ATT_2, 2}, {10, J_ATT_2, 2}, {33, S_ATT_2, 2}, {33, D_ATT_2, 2},
    {33, J_ATT_2, 2}, {10, SP_6, 2},    {10, SP_8, 2},
    {10, S_ATT_3, 3}, {10, D_ATT_3, 3}, {10, J_ATT_3, 3}, {33, S_ATT_3, 3}, {33, D_ATT_3, 3},
    {33, J_ATT_3, 3}, {10, SP_1, 3},    {10, SP_2, 3},    {10, SP_3, 3},    {10, SP_4, 3},
    {10, SP_7, 3},    {10, O_D_3, 3},
    {3, SP_10, 4},    {20, SP_7, 4},    {28, SP_4, 4},    {32, SP_13, 4},   {37, SP_5, 4},
    {40, SP_3, 4},    {40, SP_4, 4},    {42, SP_1, 4},    {42, SP_2, 4},    {42, SP_3, 4},
    {1, SP_7, 5},     {20, O_D_2, 5},   {28, SP_6, 5},
};

// Cannot be derived from Hit_Sound_Moves. 10's S_ATT_2 has sound 2 and spark 1, while 10's SP_6
// has sound 2 and spark 2, and 10's O_D_2 has a spark entry but no sound entry. A change to one
// table usually means checking the other.
const Move_Value Spark_Kind_Moves[] = {
    {10, S_ATT_2, 1}, {10, D_ATT_2, 1}, {10, J_ATT_2, 1}, {33, S_ATT_2, 1}, {33, D_ATT_2, 1},
    {33, J_ATT_2, 1},
    {10, S_ATT_3, 2}, {10, D_ATT_3, 2}, {10, J_ATT_3, 2}, {33, S_ATT_3, 2}, {33, D_ATT_3, 2},
    {33, J_ATT_3, 2}, {10, SP_1, 2},    {10, SP_2, 2},    {10, SP_3, 2},    {10, SP_4, 2},
    {10, SP_6, 2},    {10, SP_7, 2},    {10, SP_8, 2},    {10, O_D_2, 2},   {10, O_D_3, 2},
    {33, SP_1, 2},    {33, SP_2, 2},
};

const Move_Value Cpu_Chance_Moves[] = {
    {10, SP_6, 10}, {11, SP_4, 10}, {17, SP_2, 10}, {17, SP_3, 10}, {17, SP_4, 10},
    {22, SP_6, 10}, {27, SP_10, 10}, {37, SP_1, 10}, {39, SP_4, 10}, {39, SP_5, 10},
    {39, SP_6, 10}, {43, SP_2, 2},  {44, SP_1, 2},  {44, SP_2, 2},  {44, SP_3, 2},
};

// One field carries all three groups below, so a row can follow only one of them. The -1 entries
// need a signed field.
const Move_Value Cpu_Range_Moves[] = {
    // Only while the opponent is in the air.
    {0, O_D_1, 4},  {1, SP_4, 4},   {1, SP_5, 4},   {1, SP_6, 4},   {3, SP_5, 4},   {6, SP_4, 4},
    {7, SP_1, 4},   {9, SP_1, 4},   {10, SP_1, 4},  {10, SP_2, 4},  {11, SP_5, 4},  {12, SP_7, 4},
    {15, O_D_1, 4}, {23, SP_9, 4},  {23, SP_10, 4}, {23, SP_11, 4}, {23, O_D_1, 4}, {24, SP_3, 4},
    {27, SP_4, 4},  {27, O_D_6, 4}, {28, SP_2, 4},  {28, SP_4, 4},  {28, SP_6, 4},  {29, SP_2, 4},
    {40, SP_4, 4},  {41, O_D_1, 4},
    // Distance conditions.
    {10, O_D_3, 2}, {13, SP_1, 2},  {13, SP_3, 2},  {30, O_D_1, 3},
    // Never chosen by the computer.
    {0, SP_3, -1},  {0, SP_4, -1},  {0, SP_5, -1},  {0, SP_6, -1},  {2, SP_5, -1},  {3, SP_11, -1},
    {3, SP_12, -1}, {12, SP_2, -1}, {12, SP_4, -1}, {12, SP_5, -1}, {12, SP_6, -1}, {12, SP_8, -1},
    {12, SP_10, -1}, {14, SP_2, -1}, {15, SP_5, -1}, {16, SP_4, -1}, {16, O_D_3, -1}, {21, SP_2, -1},
    {21, SP_8, -1}, {22, S_ATT_4, -1}, {22, SP_7, -1}, {22, SP_8, -1}, {25, O_D_1, -1},
    {27, SP_5, -1}, {30, SP_2, -1}, {31, SP_4, -1}, {32, SP_13, -1}, {33, SP_1, -1},
    {33, SP_2, -1}, {34, SP_6, -1}, {38, SP_2, -1}, {38, SP_4, -1}, {38, SP_5, -1}, {38, SP_7, -1},
    {38, SP_8, -1}, {38, SP_10, -1}, {38, SP_11, -1}, {38, SP_12, -1}, {42, SP_4, -1},
    {42, SP_5, -1}, {42, O_D_1, -1}, {44, SP_4, -1},
};

// Guard requirement of the second window for the moves whose action arms it.
const Move_Value Guard_2_Moves[] = {{31, SP_7, 2}, {32, SP_3, 2}, {32, SP_4, 2}, {38, O_D_1, 2}};

// Action codes do not start at zero for this table, so the base is subtracted to get the column.
// Nothing is range checked: an action below Attack_Row_Base would index before the character's
// first row. The result is a reference, so assignments through it change Attack_Data itself.
Attack_Data_Record& Row_Of(int char_no, int action)
{
    return Attack_Data[char_no][action - Attack_Row_Base];
}

// Both ends count. With first greater than last nothing matches, and the setters then write
// nothing.
bool In_Range(int char_no, int first, int last)
{
    return char_no >= first && char_no <= last;
}

// Writes one value to the chosen field of each listed row whose character lies in first..last.
// Field is deduced from both the member pointer and the value, and the two must agree: passing the
// literal 1 compiles only for an int field. N comes from the array itself, so a list can grow
// without a separate count.
template <typename Field, std::size_t N>
void Set_All(const Move_Ref (&list)[N], Field Attack_Data_Record::*field, Field value, int first, int last)
{
    for (const Move_Ref& m : list)
        if (In_Range(m.char_no, first, last))
            Row_Of(m.char_no, m.action).*field = value;
}

// Like Set_All, but each entry brings its own value. Field is deduced from the member pointer
// alone, and the cast drops any fraction when the field is an integer: 1.5 would be stored as 1.
template <typename Field, std::size_t N>
void Set_Values(const Move_Value (&list)[N], Field Attack_Data_Record::*field, int first, int last)
{
    for (const Move_Value& m : list)
        if (In_Range(m.char_no, first, last))
            Row_Of(m.char_no, m.action).*field = static_cast<Field>(m.value);
}

// Linear search for an exact pair of character and action; an empty range gives false.
bool Listed(const Move_Ref* begin, const Move_Ref* end, int char_no, int action)
{
    for (const Move_Ref* m = begin; m != end; ++m)
        if (m->char_no == char_no && m->action == action)
            return true;
    return false;
}

}  // namespace

// Covers the whole roster and takes no range. Apply_Switches writes Grab_Reach but not Grab, so
// calling that alone leaves the grab moves without their flag.
void Apply_Grab_Switches()
{
    Set_All(Grab_Moves, &Attack_Data_Record::Grab, 1, 0, Char_Count - 1);
}

// Has to run after the rows of first..last are written, because writing a whole row afterwards
// would wipe the switches. Each step sets a different field, so the order of the calls below is
// free, and repeating them gives the same result. Only nonzero values are written: a row dropped
// from a list returns to 0 only when the row itself is filled again.
void Apply_Switches(int first, int last)
{
    Set_All(No_Attack_Cancel_Moves, &Attack_Data_Record::No_Attack_Cancel, 1, first, last);
    Set_All(Chase_Ok_Moves, &Attack_Data_Record::Chase_Ok, 1, first, last);
    Set_All(Contact_As_Normal_Moves, &Attack_Data_Record::Contact_As_Normal, 1, first, last);
    Set_Values(Grab_Reach_Moves, &Attack_Data_Record::Grab_Reach, first, last);
    Set_All(Throw_Moves, &Attack_Data_Record::Throw, 1, first, last);
    Set_Values(Evade_Kind_Moves, &Attack_Data_Record::Evade_Kind, first, last);
    Set_All(Chase_Lock_Moves, &Attack_Data_Record::Chase_Lock, 1, first, last);
    Set_All(Turn_Victim_Moves, &Attack_Data_Record::Turn_Victim, 1, first, last);
    Set_Values(Start_Time_Moves, &Attack_Data_Record::Start_Time, first, last);
    Set_Values(Hold_Frames_Moves, &Attack_Data_Record::Hold_Frames, first, last);
    Set_All(No_Stock_Cancel_Moves, &Attack_Data_Record::No_Stock_Cancel, 1, first, last);
    Set_All(Break_Shots_Moves, &Attack_Data_Record::Break_Shots, 1, first, last);
    Set_Values(Hit_Sound_Moves, &Attack_Data_Record::Hit_Sound, first, last);
    Set_Values(Spark_Kind_Moves, &Attack_Data_Record::Spark_Kind, first, last);
    Set_Values(Cpu_Chance_Moves, &Attack_Data_Record::Cpu_Chance, first, last);
    Set_Values(Cpu_Range_Moves, &Attack_Data_Record::Cpu_Range, first, last);
    Set_Values(Guard_2_Moves, &Attack_Data_Record::Guard_2, first, last);

    // No_Gauge: the gauge moves a character owns (a filled row has a command or a hit).
    for (int c = first; c <= last; ++c) {
        // A character without such rows gets a count of 0 and is skipped.
        Move_List specials = Special_Moves(c);
        for (int i = 0; i < specials.count; ++i) {
            int a = specials.moves[i].action;
            // The special list mixes SP and O_D actions, so the range test keeps the SP rows out;
            // it relies on the codes O_D_1 to O_D_8 being consecutive. The list holds the
            // exceptions, so a newly added gauge move gets No_Gauge by default. For character 10,
            // O_D_1 is listed and keeps 0, while O_D_3, if present among its specials, gets 1.
            if (a >= O_D_1 && a <= O_D_8 &&
                !Listed(std::begin(Gauge_Moves_With_Gauge), std::end(Gauge_Moves_With_Gauge), c, a))
                Row_Of(c, a).No_Gauge = 1;
        }
    }
}

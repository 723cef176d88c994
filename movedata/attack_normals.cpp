// The normal attacks of every character. They follow one scheme: weak attacks (S_ATT_1,
// D_ATT_1, J_ATT_1) close their window when phase 0 ends and hit lightly; medium and strong
// ones open earlier, hit harder and knock farther; air attacks must be guarded standing;
// most crouching strong attacks launch. Every window lies within phase 0 of the character's
// timing row (up to End_0), and a second window lies in the forward recovery up to
// Loop_Time. Bones: 7 and 8 the hands, 15 and 16 the feet, 22 the weapon.
#include "movedata/fill.h"

#include <iterator>

namespace {

// action, {window 1, window 2}, hit-stop ms, damage, chip, knock, guard, launch
const Move_Spec Normals_00[] = {
    {S_ATT_1, {{0.98f, 1.0f, {300, 50, 200, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.94f, 1.0f, {300, 100, 250, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.98f, 1.0f, {300, 75, 225, Box_Base + 175}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.6f, 1.0f, {300, 150, 250, Box_Base + 150}, 7}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.7f, 1.0f, {300, 150, 300, Box_Base + 150}, 15}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.55f, 1.0f, {300, 150, 275, Box_Base + 150}, 16}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.65f, 3.0f, {300, 250, 300, Box_Base + 150}, 16}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.6f, 1.0f, {300, 250, 200, Box_Base + 100}, 7}}, 100, 24.0f, 0.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{0.5f, 1.0f, {300, 250, 250, Box_Base + 150}, 15}}, 100, 23.0f, 0.0f, Knock_Strong, 0, 0},
};

// A row names its own action, so as long as each action appears once, the order of rows changes
// neither where Write_Row stores them nor what Find_Move returns. Members left out at the end of a
// row keep their defaults. J_ATT_2, S_ATT_3 and J_ATT_3 close at 2.0 while the other six close at
// 1.0, which makes their windows 0.8, 0.8 and 0.9 long.
const Move_Spec Normals_01[] = {
    {S_ATT_1, {{0.86f, 1.0f, {300, 75, 225, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.9f, 1.0f, {300, 50, 200, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.94f, 1.0f, {300, 100, 250, Box_Base + 200}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.65f, 1.0f, {300, 150, 275, Box_Base + 150}, 8}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.5f, 1.0f, {300, 150, 250, Box_Base + 150}, 16}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{1.2f, 2.0f, {300, 150, 300, Box_Base + 150}, 15}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.2f, 2.0f, {300, 250, 250, Box_Base + 100}, 15}}, 100, 24.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.45f, 1.0f, {300, 250, 300, Box_Base + 150}, 8}}, 100, 25.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{1.1f, 2.0f, {300, 250, 200, Box_Base + 100}, 16}}, 100, 22.0f, 0.0f, Knock_Strong, 0, 0},
};

// Every window closes at 1.0. D_ATT_1 carries guard value 2, the same as the standing attacks,
// where most tables give it 1, and D_ATT_3 has launch 0. J_ATT_3 does 36 damage against 23 and 24
// for the other strong attacks, with the same stop and knock as they have.
const Move_Spec Normals_02[] = {
    {S_ATT_1, {{0.82f, 1.0f, {300, 100, 250, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.86f, 1.0f, {300, 75, 225, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {J_ATT_1, {{0.9f, 1.0f, {300, 50, 200, Box_Base + 175}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.7f, 1.0f, {300, 150, 300, Box_Base + 150}, 7}}, Stop_Medium, 16.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.55f, 1.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.65f, 1.0f, {300, 150, 250, Box_Base + 150}, 16}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.4f, 1.0f, {300, 250, 200, Box_Base + 150}, 16}}, 100, 23.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.5f, 1.0f, {300, 250, 250, Box_Base + 100}, 7}}, 100, 24.0f, 0.0f, Knock_Strong, 2, 0},
    {J_ATT_3, {{0.6f, 1.0f, {300, 250, 300, Box_Base + 150}, 15}}, 100, 36.0f, 0.0f, Knock_Strong, 0, 0},
};

// All three strong attacks run past 1.0: S_ATT_3 is open from 1.35 to 3.0, D_ATT_3 from 1.65 to
// 3.0 and J_ATT_3 from 0.8 to 2.0. Motion_Key_End takes the end of these motions from the timing
// record and not from this table, so a later close here needs a timing record that reaches it.
const Move_Spec Normals_03[] = {
    {S_ATT_1, {{0.78f, 1.0f, {300, 50, 200, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.82f, 1.0f, {300, 100, 250, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.86f, 1.0f, {300, 75, 225, Box_Base + 200}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.5f, 1.0f, {300, 150, 250, Box_Base + 150}, 8}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.6f, 1.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.7f, 1.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.35f, 3.0f, {300, 250, 300, Box_Base + 100}, 15}}, 100, 22.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.65f, 3.0f, {300, 250, 200, Box_Base + 150}, 8}}, 100, 23.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{0.8f, 2.0f, {300, 250, 250, Box_Base + 100}, 16}}, 100, 24.0f, 0.0f, Knock_Strong, 0, 0},
};

// S_ATT_3 has chip 1.0 where the other rows have 0. Chip and damage are separate fields in the
// record, so a change to one leaves the other as it is. D_ATT_3 joins 37 damage, 12 more than
// S_ATT_3, to the launch flag, and its window is 0.4 long against 1.0 for S_ATT_3.
const Move_Spec Normals_04[] = {
    {S_ATT_1, {{0.74f, 1.0f, {300, 75, 225, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.78f, 1.0f, {300, 50, 200, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.82f, 1.0f, {300, 100, 250, Box_Base + 175}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.55f, 1.0f, {300, 150, 275, Box_Base + 150}, 7}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.65f, 1.0f, {300, 150, 250, Box_Base + 150}, 15}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.5f, 1.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.0f, 2.0f, {300, 250, 250, Box_Base + 150}, 16}}, 100, 25.0f, 1.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.6f, 1.0f, {300, 250, 300, Box_Base + 100}, 7}}, 100, 37.0f, 0.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{0.45f, 1.0f, {300, 250, 200, Box_Base + 150}, 15}}, 100, 23.0f, 0.0f, Knock_Strong, 0, 0},
};

// S_ATT_1 has guard value 1, the value its crouching counterpart has, where most tables give the
// standing weak attack 2. The strong windows differ in kind: D_ATT_3 opens early at 0.4 and closes
// at 1.0, while S_ATT_3 and J_ATT_3 do not open before 1.1 and 1.0 and close at 2.0.
const Move_Spec Normals_05[] = {
    {S_ATT_1, {{0.7f, 1.0f, {300, 100, 250, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {D_ATT_1, {{0.74f, 1.0f, {300, 75, 225, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.78f, 1.0f, {300, 50, 200, Box_Base + 200}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.6f, 1.0f, {300, 150, 300, Box_Base + 150}, 8}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.7f, 1.0f, {300, 150, 275, Box_Base + 150}, 16}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.55f, 1.0f, {300, 150, 250, Box_Base + 150}, 15}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.1f, 2.0f, {300, 250, 200, Box_Base + 100}, 15}}, 100, 24.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.4f, 1.0f, {300, 250, 250, Box_Base + 150}, 8}}, 100, 25.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{1.0f, 2.0f, {300, 250, 300, Box_Base + 100}, 16}}, 100, 22.0f, 0.0f, Knock_Strong, 0, 0},
};

// The three strong attacks use Knock_Medium, so a change to that constant moves six rows of this
// table and a change to Knock_Strong moves none. Their stop of 100 is still that of the strong
// attacks elsewhere. S_ATT_3 does 38 damage, 14 more than D_ATT_3 and 13 more than J_ATT_3.
const Move_Spec Normals_06[] = {
    {S_ATT_1, {{0.98f, 1.0f, {300, 50, 200, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.7f, 1.0f, {300, 100, 250, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.74f, 1.0f, {300, 75, 225, Box_Base + 175}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.65f, 1.0f, {300, 150, 250, Box_Base + 150}, 7}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.5f, 1.0f, {300, 150, 300, Box_Base + 150}, 15}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.6f, 1.0f, {300, 150, 275, Box_Base + 150}, 16}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.2f, 2.0f, {300, 250, 300, Box_Base + 150}, 16}}, 100, 38.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_3, {{0.45f, 1.0f, {300, 250, 200, Box_Base + 100}, 7}}, 100, 24.0f, 0.0f, Knock_Medium, 2, 1},
    {J_ATT_3, {{0.55f, 1.0f, {300, 250, 250, Box_Base + 150}, 15}}, 100, 25.0f, 0.0f, Knock_Medium, 0, 0},
};

// The medium attacks take Stop_Short, as J_ATT_1 does, so four rows follow that constant and none
// follows Stop_Medium. Their knock is still Knock_Medium: stop and knock are set apart from each
// other. D_ATT_3 has launch 0. The strong windows last 0.6, 1.0 and 0.8 in the order of the rows.
const Move_Spec Normals_07[] = {
    {S_ATT_1, {{0.94f, 1.0f, {300, 75, 225, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.98f, 1.0f, {300, 50, 200, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.7f, 1.0f, {300, 100, 250, Box_Base + 200}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.7f, 1.0f, {300, 150, 275, Box_Base + 150}, 8}}, Stop_Short, 14.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.55f, 1.0f, {300, 150, 250, Box_Base + 150}, 16}}, Stop_Short, 13.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.65f, 1.0f, {300, 150, 300, Box_Base + 150}, 15}}, Stop_Short, 15.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.4f, 1.0f, {300, 250, 250, Box_Base + 100}, 15}}, 100, 22.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.0f, 2.0f, {300, 250, 300, Box_Base + 150}, 8}}, 100, 23.0f, 0.0f, Knock_Strong, 1, 0},
    {J_ATT_3, {{1.2f, 2.0f, {300, 250, 200, Box_Base + 100}, 16}}, 100, 24.0f, 0.0f, Knock_Strong, 0, 0},
};

// The weak attacks do 8 damage, twice the 4 that weak attacks do in the other tables, so a change
// to all weak attacks has to treat this table apart. J_ATT_2 does 12, which leaves a step of only
// 4 between the weak and the medium air attack; in the first table that step is 10.
const Move_Spec Normals_08[] = {
    {S_ATT_1, {{0.9f, 1.0f, {300, 100, 250, Box_Base + 175}, 8}}, 20, 8.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.94f, 1.0f, {300, 75, 225, Box_Base + 200}, 8}}, 20, 8.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.98f, 1.0f, {300, 50, 200, Box_Base + 175}, 8}}, Stop_Short, 8.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.5f, 1.0f, {300, 150, 300, Box_Base + 150}, 7}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.6f, 1.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.7f, 1.0f, {300, 150, 250, Box_Base + 150}, 16}}, Stop_Medium, 12.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.45f, 1.0f, {300, 250, 200, Box_Base + 150}, 16}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.1f, 2.0f, {300, 250, 250, Box_Base + 100}, 7}}, 100, 22.0f, 0.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{0.4f, 1.0f, {300, 250, 300, Box_Base + 150}, 15}}, 100, 23.0f, 0.0f, Knock_Strong, 0, 0},
};

// D_ATT_1 has guard value 2 and D_ATT_2 has 1, so the crouching attacks of one character need not
// share a guard value. J_ATT_3 opens at 0.9 and closes at 2.0, a window of 1.1 that runs across
// the 1.0 mark, while S_ATT_3 and D_ATT_3 open at 1.0 and 1.2.
const Move_Spec Normals_09[] = {
    {S_ATT_1, {{0.86f, 1.0f, {300, 50, 200, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.9f, 1.0f, {300, 100, 250, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {J_ATT_1, {{0.94f, 1.0f, {300, 75, 225, Box_Base + 200}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.55f, 1.0f, {300, 150, 250, Box_Base + 150}, 8}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.65f, 1.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.5f, 1.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.0f, 2.0f, {300, 250, 300, Box_Base + 100}, 15}}, 100, 24.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.2f, 2.0f, {300, 250, 200, Box_Base + 150}, 8}}, 100, 25.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{0.9f, 2.0f, {300, 250, 250, Box_Base + 100}, 16}}, 100, 22.0f, 0.0f, Knock_Strong, 0, 0},
};

// S_ATT_2, J_ATT_2, S_ATT_3 and J_ATT_3 hang their box on bone 22; the crouching attacks keep 15
// and 7, and the weak ones 8. Write_Window stores the bone number as given, so this character's
// skeleton has to have that bone. D_ATT_3 has the longest window here, 1.8, from 1.2 to 3.0.
const Move_Spec Normals_10[] = {
    {S_ATT_1, {{0.82f, 1.0f, {300, 75, 225, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.86f, 1.0f, {300, 50, 200, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.9f, 1.0f, {300, 100, 250, Box_Base + 175}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.6f, 1.0f, {300, 150, 275, Box_Base + 150}, 22}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.7f, 1.0f, {300, 150, 250, Box_Base + 150}, 15}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.55f, 1.0f, {300, 150, 300, Box_Base + 150}, 22}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.1f, 2.0f, {300, 250, 250, Box_Base + 150}, 22}}, 100, 23.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.2f, 3.0f, {300, 250, 300, Box_Base + 100}, 7}}, 100, 24.0f, 0.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{1.0f, 2.0f, {300, 250, 200, Box_Base + 150}, 22}}, 100, 25.0f, 0.0f, Knock_Strong, 0, 0},
};

// The first table that Init_Attack_Data_2 brings in, so its rows are written after
// Init_Motion_Timing has run. J_ATT_3 does 51 damage, more than twice the 22 and 23 of the other
// strong attacks, in a window of 0.45. S_ATT_3 opens as late as 1.8 and stays open until 3.0.
const Move_Spec Normals_11[] = {
    {S_ATT_1, {{0.78f, 1.0f, {300, 100, 250, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.82f, 1.0f, {300, 75, 225, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.86f, 1.0f, {300, 50, 200, Box_Base + 200}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.65f, 1.0f, {300, 150, 300, Box_Base + 150}, 8}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.5f, 1.0f, {300, 150, 275, Box_Base + 150}, 16}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.6f, 1.0f, {300, 150, 250, Box_Base + 150}, 15}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.8f, 3.0f, {300, 250, 200, Box_Base + 100}, 15}}, 100, 22.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.9f, 2.0f, {300, 250, 250, Box_Base + 150}, 8}}, 100, 23.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{0.55f, 1.0f, {300, 250, 300, Box_Base + 100}, 16}}, 100, 51.0f, 0.0f, Knock_Strong, 0, 0},
};

// J_ATT_3 has two windows, 0.6 to 1.0 and 1.7 to 2.4, with 0.7 between them in which neither is
// open. The second entry repeats box and bone in full because Write_Window copies each window by
// itself and takes nothing over from the first; a second window with an all-zero box would be
// skipped. S_ATT_3 has chip 2.0 and D_ATT_3 has launch 0.
const Move_Spec Normals_12[] = {
    {S_ATT_1, {{0.74f, 1.0f, {300, 50, 200, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.78f, 1.0f, {300, 100, 250, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.82f, 1.0f, {300, 75, 225, Box_Base + 175}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.7f, 1.0f, {300, 150, 250, Box_Base + 150}, 7}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.55f, 1.0f, {300, 150, 300, Box_Base + 150}, 15}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.65f, 1.0f, {300, 150, 275, Box_Base + 150}, 16}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.4f, 1.0f, {300, 250, 300, Box_Base + 150}, 16}}, 100, 25.0f, 2.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.5f, 1.0f, {300, 250, 200, Box_Base + 100}, 7}}, 100, 22.0f, 0.0f, Knock_Strong, 2, 0},
    {J_ATT_3, {{0.6f, 1.0f, {300, 250, 250, Box_Base + 150}, 15}, {1.7f, 2.4f, {300, 250, 250, Box_Base + 150}, 15}}, 100, 23.0f, 0.0f, Knock_Strong, 0, 0},
};

// The medium knock is the literal 1.2f, so these three rows do not move when Knock_Medium changes.
// S_ATT_2 runs from 1.0 to 2.0 and does 21 damage, 8 more than D_ATT_2 and 6 more than J_ATT_2.
// D_ATT_3 joins 52 damage to the launch flag, with the same stop and knock as the other strong
// attacks.
const Move_Spec Normals_13[] = {
    {S_ATT_1, {{0.7f, 1.0f, {300, 75, 225, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.74f, 1.0f, {300, 50, 200, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.78f, 1.0f, {300, 100, 250, Box_Base + 200}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{1.0f, 2.0f, {300, 150, 275, Box_Base + 150}, 8}}, Stop_Medium, 21.0f, 0.0f, 1.2f, 2, 0},
    {D_ATT_2, {{0.6f, 1.0f, {300, 150, 250, Box_Base + 150}, 16}}, Stop_Medium, 13.0f, 0.0f, 1.2f, 1, 0},
    {J_ATT_2, {{0.7f, 1.0f, {300, 150, 300, Box_Base + 150}, 15}}, Stop_Medium, 15.0f, 0.0f, 1.2f, 0, 0},
    {S_ATT_3, {{0.9f, 2.0f, {300, 250, 250, Box_Base + 100}, 15}}, 100, 24.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.1f, 2.0f, {300, 250, 300, Box_Base + 150}, 8}}, 100, 52.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{0.8f, 2.0f, {300, 250, 200, Box_Base + 100}, 16}}, 100, 22.0f, 0.0f, Knock_Strong, 0, 0},
};

// D_ATT_3 does not open before 2.4 and stays open until 4.0, so for this crouching attack the
// timing record has to run to 4.0, while the other two crouching attacks are over at 1.0. D_ATT_1
// has guard value 2, as the standing attacks do. The weak windows open at 0.98, 0.7 and 0.74, so
// they are 0.02, 0.3 and 0.26 long.
const Move_Spec Normals_14[] = {
    {S_ATT_1, {{0.98f, 1.0f, {300, 100, 250, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.7f, 1.0f, {300, 75, 225, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {J_ATT_1, {{0.74f, 1.0f, {300, 50, 200, Box_Base + 175}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.55f, 1.0f, {300, 150, 300, Box_Base + 150}, 7}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.65f, 1.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.5f, 1.0f, {300, 150, 250, Box_Base + 150}, 16}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.5f, 1.0f, {300, 250, 200, Box_Base + 150}, 16}}, 100, 23.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{2.4f, 4.0f, {300, 250, 250, Box_Base + 100}, 7}}, 100, 24.0f, 0.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{0.9f, 2.0f, {300, 250, 300, Box_Base + 150}, 15}}, 100, 25.0f, 0.0f, Knock_Strong, 0, 0},
};

// S_ATT_3 does 53 damage, 30 more than D_ATT_3 and 29 more than J_ATT_3, though all three share
// stop 100 and Knock_Strong; damage is the number that sets it apart. Its window is 0.9 long,
// between the 1.2 of D_ATT_3 and the 0.5 of J_ATT_3.
const Move_Spec Normals_15[] = {
    {S_ATT_1, {{0.94f, 1.0f, {300, 50, 200, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.98f, 1.0f, {300, 100, 250, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.7f, 1.0f, {300, 75, 225, Box_Base + 200}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.6f, 1.0f, {300, 150, 250, Box_Base + 150}, 8}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.7f, 1.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.55f, 1.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.1f, 2.0f, {300, 250, 300, Box_Base + 100}, 15}}, 100, 53.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.8f, 2.0f, {300, 250, 200, Box_Base + 150}, 8}}, 100, 23.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{0.5f, 1.0f, {300, 250, 250, Box_Base + 100}, 16}}, 100, 24.0f, 0.0f, Knock_Strong, 0, 0},
};

// J_ATT_3 opens twice, from 0.55 to 1.0 and from 1.7 to 2.4. Damage, chip, knock and guard exist
// once per row, so both windows share the 23 damage and there is no place here to give the second
// one its own. D_ATT_2 does 19 damage, above the 14 and 15 of the other medium attacks, and
// D_ATT_3 has launch 0.
const Move_Spec Normals_16[] = {
    {S_ATT_1, {{0.9f, 1.0f, {300, 75, 225, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.94f, 1.0f, {300, 50, 200, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.98f, 1.0f, {300, 100, 250, Box_Base + 175}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.65f, 1.0f, {300, 150, 275, Box_Base + 150}, 7}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.5f, 1.0f, {300, 150, 250, Box_Base + 150}, 15}}, Stop_Medium, 19.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.6f, 1.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.2f, 2.0f, {300, 250, 250, Box_Base + 150}, 16}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.45f, 1.0f, {300, 250, 300, Box_Base + 100}, 7}}, 100, 22.0f, 0.0f, Knock_Strong, 2, 0},
    {J_ATT_3, {{0.55f, 1.0f, {300, 250, 200, Box_Base + 150}, 15}, {1.7f, 2.4f, {300, 250, 200, Box_Base + 150}, 15}}, 100, 23.0f, 0.0f, Knock_Strong, 0, 0},
};

// The second window of D_ATT_3 closes at 4.1, the latest close in these tables. Its two windows,
// 1.0 to 2.0 and 3.05 to 4.1, are about equally long and lie 1.05 apart, and the one launch flag
// of the row stands for both. S_ATT_1 has guard value 1, like D_ATT_1.
const Move_Spec Normals_17[] = {
    {S_ATT_1, {{0.86f, 1.0f, {300, 100, 250, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {D_ATT_1, {{0.9f, 1.0f, {300, 75, 225, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.94f, 1.0f, {300, 50, 200, Box_Base + 200}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.7f, 1.0f, {300, 150, 300, Box_Base + 150}, 8}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.55f, 1.0f, {300, 150, 275, Box_Base + 150}, 16}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.65f, 1.0f, {300, 150, 250, Box_Base + 150}, 15}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.2f, 3.0f, {300, 250, 200, Box_Base + 100}, 15}}, 100, 24.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.0f, 2.0f, {300, 250, 250, Box_Base + 150}, 8}, {3.05f, 4.1f, {300, 250, 250, Box_Base + 150}, 8}}, 100, 25.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{1.2f, 2.0f, {300, 250, 300, Box_Base + 100}, 16}}, 100, 22.0f, 0.0f, Knock_Strong, 0, 0},
};

// The first table of the batch that Init_Attack_Data_3 fills. No number here leaves the usual
// pattern: weak damage is 4, medium 13 to 15, strong 23 to 25, guard falls from 2 through 1 to 0
// for the weak and medium attacks, and D_ATT_3 alone launches. It is a good table to compare the
// others with.
const Move_Spec Normals_18[] = {
    {S_ATT_1, {{0.82f, 1.0f, {300, 50, 200, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.86f, 1.0f, {300, 100, 250, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.9f, 1.0f, {300, 75, 225, Box_Base + 175}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.5f, 1.0f, {300, 150, 250, Box_Base + 150}, 7}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.6f, 1.0f, {300, 150, 300, Box_Base + 150}, 15}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.7f, 1.0f, {300, 150, 275, Box_Base + 150}, 16}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.45f, 1.0f, {300, 250, 300, Box_Base + 150}, 16}}, 100, 23.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.1f, 2.0f, {300, 250, 200, Box_Base + 100}, 7}}, 100, 24.0f, 0.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{0.8f, 2.0f, {300, 250, 250, Box_Base + 150}, 15}}, 100, 25.0f, 0.0f, Knock_Strong, 0, 0},
};

// The medium attacks have a literal stop of 100, so they hold as long as the strong ones and do
// not follow Stop_Medium. S_ATT_3 opens from 0.55 to 1.1 and again from 2.12 to 3.13, which makes
// the second window, at 1.01, nearly twice as long as the first. J_ATT_2 does 17 damage, and
// D_ATT_3 has launch 0.
const Move_Spec Normals_19[] = {
    {S_ATT_1, {{0.78f, 1.0f, {300, 75, 225, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.82f, 1.0f, {300, 50, 200, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.86f, 1.0f, {300, 100, 250, Box_Base + 200}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.55f, 1.0f, {300, 150, 275, Box_Base + 150}, 8}}, 100, 14.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.65f, 1.0f, {300, 150, 250, Box_Base + 150}, 16}}, 100, 13.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.5f, 1.0f, {300, 150, 300, Box_Base + 150}, 15}}, 100, 17.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.55f, 1.1f, {300, 250, 250, Box_Base + 100}, 15}, {2.12f, 3.13f, {300, 250, 250, Box_Base + 100}, 15}}, 100, 22.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.2f, 2.0f, {300, 250, 300, Box_Base + 150}, 8}}, 100, 23.0f, 0.0f, Knock_Strong, 1, 0},
    {J_ATT_3, {{0.9f, 2.0f, {300, 250, 200, Box_Base + 100}, 16}}, 100, 24.0f, 0.0f, Knock_Strong, 0, 0},
};

// S_ATT_3 and D_ATT_3 both do 25 damage and differ in window and launch: the first is open from
// 0.55 to 1.0 without the flag, the second from 1.1 to 2.0 with it. Their boxes differ in the
// third number only, 200 against 300. J_ATT_3 opens at 0.4, the earliest open in this table.
const Move_Spec Normals_20[] = {
    {S_ATT_1, {{0.74f, 1.0f, {300, 100, 250, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.78f, 1.0f, {300, 75, 225, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.82f, 1.0f, {300, 50, 200, Box_Base + 175}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.6f, 1.0f, {300, 150, 300, Box_Base + 150}, 7}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.7f, 1.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.55f, 1.0f, {300, 150, 250, Box_Base + 150}, 16}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.55f, 1.0f, {300, 250, 200, Box_Base + 150}, 16}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.1f, 2.0f, {300, 250, 300, Box_Base + 150}, 7}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{0.4f, 1.0f, {300, 250, 200, Box_Base + 100}, 15}}, 100, 22.0f, 0.0f, Knock_Strong, 0, 0},
};

// S_ATT_3 launches here as well as D_ATT_3, which happens in one other table only, that of
// character 39. It is open from 2.0 to 4.0, so the flag comes with a late window. J_ATT_2 does 10
// damage, the lowest of the medium attacks in these tables, and D_ATT_2 runs to 3.0 where most
// medium windows close at 1.0.
const Move_Spec Normals_21[] = {
    {S_ATT_1, {{0.7f, 1.0f, {300, 50, 200, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.74f, 1.0f, {300, 100, 250, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {J_ATT_1, {{0.78f, 1.0f, {300, 75, 225, Box_Base + 200}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.65f, 1.0f, {300, 150, 250, Box_Base + 150}, 8}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{1.5f, 3.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.5f, 1.0f, {300, 150, 250, Box_Base + 150}, 15}}, Stop_Medium, 10.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{2.0f, 4.0f, {300, 250, 200, Box_Base + 150}, 15}}, 100, 23.0f, 0.0f, Knock_Strong, 2, 1},
    {D_ATT_3, {{1.2f, 2.0f, {300, 250, 250, Box_Base + 100}, 8}}, 100, 24.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{0.45f, 1.0f, {300, 250, 300, Box_Base + 150}, 16}}, 100, 25.0f, 0.0f, Knock_Strong, 0, 0},
};

// Bone 22 carries S_ATT_2, J_ATT_2, S_ATT_3 and both windows of J_ATT_3. A change of bone for
// J_ATT_3 has to be made in both entries, since each window stores its own bone number. S_ATT_2
// opens late, at 1.4, while D_ATT_2 and J_ATT_2 have closed by 1.0.
const Move_Spec Normals_22[] = {
    {S_ATT_1, {{0.98f, 1.0f, {300, 75, 225, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.7f, 1.0f, {300, 50, 200, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.74f, 1.0f, {300, 100, 250, Box_Base + 175}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{1.4f, 2.0f, {300, 150, 275, Box_Base + 150}, 22}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.7f, 1.0f, {300, 150, 300, Box_Base + 150}, 15}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.55f, 1.0f, {300, 150, 275, Box_Base + 150}, 22}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.65f, 3.0f, {300, 250, 300, Box_Base + 100}, 22}}, 100, 22.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.8f, 2.0f, {300, 250, 200, Box_Base + 150}, 7}}, 100, 23.0f, 0.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{0.5f, 1.0f, {300, 250, 250, Box_Base + 100}, 22}, {1.7f, 2.4f, {300, 250, 250, Box_Base + 100}, 22}}, 100, 24.0f, 0.0f, Knock_Strong, 0, 0},
};

// S_ATT_3 opens at 2.4, the latest first window of a standing strong attack in these tables, and
// closes at 4.0. D_ATT_3 has launch 0 and does 22 damage, the least of the three strong attacks.
// S_ATT_1 has guard value 1, so both ground weak attacks share it.
const Move_Spec Normals_23[] = {
    {S_ATT_1, {{0.94f, 1.0f, {300, 100, 250, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {D_ATT_1, {{0.98f, 1.0f, {300, 75, 225, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.82f, 1.0f, {300, 100, 250, Box_Base + 175}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.65f, 1.0f, {300, 150, 275, Box_Base + 150}, 8}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.5f, 1.0f, {300, 150, 250, Box_Base + 150}, 16}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.6f, 1.0f, {300, 150, 300, Box_Base + 150}, 15}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{2.4f, 4.0f, {300, 250, 250, Box_Base + 150}, 15}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.35f, 3.0f, {300, 250, 300, Box_Base + 100}, 8}}, 100, 22.0f, 0.0f, Knock_Strong, 1, 0},
    {J_ATT_3, {{0.55f, 1.0f, {300, 250, 200, Box_Base + 150}, 16}}, 100, 23.0f, 0.0f, Knock_Strong, 0, 0},
};

// The strong knock is the literal 1.3f, so these three rows stay as they are when Knock_Strong
// changes. D_ATT_3 closes at 1.2, between the usual whole numbers: with an opening at 0.6 its
// window is 0.6 long, half as long as that of S_ATT_3, which runs from 0.8 to 2.0. J_ATT_3 does 29
// damage.
const Move_Spec Normals_24[] = {
    {S_ATT_1, {{0.7f, 1.0f, {300, 100, 250, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.74f, 1.0f, {300, 75, 225, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.78f, 1.0f, {300, 50, 200, Box_Base + 200}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{1.4f, 2.0f, {300, 150, 300, Box_Base + 150}, 7}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.55f, 1.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.65f, 1.0f, {300, 150, 250, Box_Base + 150}, 16}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.8f, 2.0f, {300, 250, 200, Box_Base + 100}, 16}}, 100, 24.0f, 0.0f, 1.3f, 2, 0},
    {D_ATT_3, {{0.6f, 1.2f, {300, 250, 250, Box_Base + 150}, 7}}, 100, 25.0f, 0.0f, 1.3f, 2, 1},
    {J_ATT_3, {{0.6f, 1.0f, {300, 250, 300, Box_Base + 100}, 15}}, 100, 29.0f, 0.0f, 1.3f, 0, 0},
};

// D_ATT_3 is the one row here with chip, 1.0, and it also has the launch flag. S_ATT_3 and J_ATT_3
// have later closes, 2.0 against 1.0, and no chip. The weak windows shrink from 0.3 for D_ATT_1 to
// 0.26 for J_ATT_1 and 0.02 for S_ATT_1, since all three close at 1.0 but open at different times.
const Move_Spec Normals_25[] = {
    {S_ATT_1, {{0.98f, 1.0f, {300, 50, 200, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.7f, 1.0f, {300, 100, 250, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.74f, 1.0f, {300, 75, 225, Box_Base + 175}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.5f, 1.0f, {300, 150, 250, Box_Base + 150}, 8}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.6f, 1.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.7f, 1.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.9f, 2.0f, {300, 250, 300, Box_Base + 150}, 15}}, 100, 23.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.55f, 1.0f, {300, 250, 200, Box_Base + 100}, 8}}, 100, 24.0f, 1.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{0.8f, 2.0f, {300, 250, 250, Box_Base + 150}, 16}}, 100, 25.0f, 0.0f, Knock_Strong, 0, 0},
};

// The last table of the batch 18 to 26. D_ATT_3 does 30 damage and launches, in a window of 0.4,
// while S_ATT_3 and J_ATT_3 do 22 and 24 in windows of 1.0 and 1.1. S_ATT_2 does 19, 6 more than
// D_ATT_2. D_ATT_1 has guard value 2 instead of 1.
const Move_Spec Normals_26[] = {
    {S_ATT_1, {{0.94f, 1.0f, {300, 75, 225, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.98f, 1.0f, {300, 50, 200, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {J_ATT_1, {{0.7f, 1.0f, {300, 100, 250, Box_Base + 200}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.55f, 1.0f, {300, 150, 275, Box_Base + 150}, 7}}, Stop_Medium, 19.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.65f, 1.0f, {300, 150, 250, Box_Base + 150}, 15}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.5f, 1.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.0f, 2.0f, {300, 250, 250, Box_Base + 100}, 16}}, 100, 22.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.6f, 1.0f, {300, 250, 300, Box_Base + 150}, 7}}, 100, 30.0f, 0.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{0.9f, 2.0f, {300, 250, 200, Box_Base + 100}, 15}}, 100, 24.0f, 0.0f, Knock_Strong, 0, 0},
};

// Init_Attack_Data_4 starts with this character. S_ATT_3 opens from 0.61 to 1.1 and from 2.12 to
// 3.13, so it is closed for 1.02 in between. A timing record that ends at 1.1 would cover the
// first window only; the end that Motion_Key_End gives has to reach 3.13 for the second. J_ATT_3
// runs to 3.0.
const Move_Spec Normals_27[] = {
    {S_ATT_1, {{0.9f, 1.0f, {300, 100, 250, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.94f, 1.0f, {300, 75, 225, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.98f, 1.0f, {300, 50, 200, Box_Base + 175}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.6f, 1.0f, {300, 150, 300, Box_Base + 150}, 8}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.7f, 1.0f, {300, 150, 275, Box_Base + 150}, 16}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.55f, 1.0f, {300, 150, 250, Box_Base + 150}, 15}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.61f, 1.1f, {300, 250, 200, Box_Base + 150}, 15}, {2.12f, 3.13f, {300, 250, 200, Box_Base + 150}, 15}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.4f, 1.0f, {300, 250, 250, Box_Base + 100}, 8}}, 100, 22.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{1.5f, 3.0f, {300, 250, 300, Box_Base + 150}, 16}}, 100, 23.0f, 0.0f, Knock_Strong, 0, 0},
};

// The two windows of D_ATT_3 lie close together: 0.45 to 1.01, then 1.36 to 1.7, with 0.35 between
// them, and the second is the shorter by 0.22. The row has launch 0. S_ATT_3 does 31 damage in one
// window. D_ATT_2 runs from 1.0 to 2.0, so it opens when S_ATT_2 and J_ATT_2 have closed.
const Move_Spec Normals_28[] = {
    {S_ATT_1, {{0.86f, 1.0f, {300, 50, 200, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.9f, 1.0f, {300, 100, 250, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.94f, 1.0f, {300, 75, 225, Box_Base + 200}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.65f, 1.0f, {300, 150, 250, Box_Base + 150}, 7}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{1.0f, 2.0f, {300, 150, 300, Box_Base + 150}, 15}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.6f, 1.0f, {300, 150, 275, Box_Base + 150}, 16}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.2f, 2.0f, {300, 250, 300, Box_Base + 100}, 16}}, 100, 31.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.45f, 1.01f, {300, 250, 200, Box_Base + 150}, 7}, {1.36f, 1.7f, {300, 250, 200, Box_Base + 150}, 7}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 0},
    {J_ATT_3, {{1.1f, 2.0f, {300, 250, 250, Box_Base + 100}, 15}}, 100, 22.0f, 0.0f, Knock_Strong, 0, 0},
};

// S_ATT_1 has guard value 1. D_ATT_2 does 17 damage, more than S_ATT_2 at 14 and J_ATT_2 at 15,
// with the same stop and knock. The strong attacks all open at 1.0 or later, and S_ATT_3 stays
// open for 1.8, until 3.0, while the other two close at 2.0.
const Move_Spec Normals_29[] = {
    {S_ATT_1, {{0.82f, 1.0f, {300, 75, 225, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {D_ATT_1, {{0.86f, 1.0f, {300, 50, 200, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.9f, 1.0f, {300, 100, 250, Box_Base + 175}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.7f, 1.0f, {300, 150, 275, Box_Base + 150}, 8}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.55f, 1.0f, {300, 150, 250, Box_Base + 150}, 16}}, Stop_Medium, 17.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.65f, 1.0f, {300, 150, 300, Box_Base + 150}, 15}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.2f, 3.0f, {300, 250, 250, Box_Base + 150}, 15}}, 100, 23.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.0f, 2.0f, {300, 250, 300, Box_Base + 100}, 8}}, 100, 24.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{1.2f, 2.0f, {300, 250, 200, Box_Base + 150}, 16}}, 100, 25.0f, 0.0f, Knock_Strong, 0, 0},
};

// Chip is 2.0 on S_ATT_3 and D_ATT_3 and 0 on J_ATT_3, so it goes with the ground attacks here and
// not with strength alone. The medium attacks take Stop_Short, and a change to Stop_Medium does
// not reach this table. S_ATT_2 is open from 1.0 to 2.0, D_ATT_2 and J_ATT_2 close at 1.0.
const Move_Spec Normals_30[] = {
    {S_ATT_1, {{0.78f, 1.0f, {300, 100, 250, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.82f, 1.0f, {300, 75, 225, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.86f, 1.0f, {300, 50, 200, Box_Base + 200}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{1.0f, 2.0f, {300, 150, 300, Box_Base + 150}, 7}}, Stop_Short, 15.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.6f, 1.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Short, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.7f, 1.0f, {300, 150, 250, Box_Base + 150}, 16}}, Stop_Short, 13.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.9f, 2.0f, {300, 250, 200, Box_Base + 100}, 16}}, 100, 22.0f, 2.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.1f, 2.0f, {300, 250, 250, Box_Base + 150}, 7}}, 100, 23.0f, 2.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{0.4f, 1.0f, {300, 250, 300, Box_Base + 100}, 15}}, 100, 24.0f, 0.0f, Knock_Strong, 0, 0},
};

// S_ATT_3 opens at 2.0 and closes at 4.0, twice as late as J_ATT_3, which closes at 2.0. D_ATT_3
// closes at 1.1, a little past the 1.0 of the weak and medium attacks, so a timing record that
// ends at exactly 1.0 would cut its last 0.1 off. It launches with 22 damage, the lowest of the
// strong attacks here.
const Move_Spec Normals_31[] = {
    {S_ATT_1, {{0.74f, 1.0f, {300, 50, 200, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.78f, 1.0f, {300, 100, 250, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.82f, 1.0f, {300, 75, 225, Box_Base + 175}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.55f, 1.0f, {300, 150, 250, Box_Base + 150}, 8}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.65f, 1.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.5f, 1.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{2.0f, 4.0f, {300, 250, 300, Box_Base + 150}, 15}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.66f, 1.1f, {300, 250, 200, Box_Base + 100}, 8}}, 100, 22.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{0.9f, 2.0f, {300, 250, 250, Box_Base + 150}, 16}}, 100, 23.0f, 0.0f, Knock_Strong, 0, 0},
};

// Only S_ATT_3 goes past 1.0, from 1.65 to 3.0; the other eight windows close at 1.0. D_ATT_3
// opens at 0.4 and is therefore 0.6 long, less than half of the 1.35 that S_ATT_3 has. Damage,
// guard, chip and knock follow the usual pattern, and D_ATT_3 alone launches.
const Move_Spec Normals_32[] = {
    {S_ATT_1, {{0.7f, 1.0f, {300, 75, 225, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.74f, 1.0f, {300, 50, 200, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.78f, 1.0f, {300, 100, 250, Box_Base + 200}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.6f, 1.0f, {300, 150, 275, Box_Base + 150}, 7}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.7f, 1.0f, {300, 150, 250, Box_Base + 150}, 15}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.55f, 1.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.65f, 3.0f, {300, 250, 250, Box_Base + 100}, 16}}, 100, 24.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.4f, 1.0f, {300, 250, 300, Box_Base + 150}, 7}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{0.5f, 1.0f, {300, 250, 200, Box_Base + 100}, 15}}, 100, 22.0f, 0.0f, Knock_Strong, 0, 0},
};

// Five of the nine rows have a second window, more than in any other table: S_ATT_2, J_ATT_2 and
// all three strong attacks. The gaps between the windows run from 0.66 for S_ATT_2 to 1.02 for
// S_ATT_3. Four of these rows use bone 22, and D_ATT_3 stays on bone 8 with launch 0. J_ATT_3 does
// 44 damage, stored once for both of its windows. D_ATT_1 has guard value 2.
const Move_Spec Normals_33[] = {
    {S_ATT_1, {{0.98f, 1.0f, {300, 100, 250, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.7f, 1.0f, {300, 75, 225, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {J_ATT_1, {{0.74f, 1.0f, {300, 50, 200, Box_Base + 175}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.72f, 1.1f, {300, 150, 300, Box_Base + 150}, 22}, {1.76f, 2.43f, {300, 150, 300, Box_Base + 150}, 22}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.5f, 1.0f, {300, 150, 275, Box_Base + 150}, 16}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.6f, 1.0f, {300, 150, 250, Box_Base + 150}, 22}, {1.7f, 2.4f, {300, 150, 250, Box_Base + 150}, 22}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.66f, 1.1f, {300, 250, 200, Box_Base + 150}, 22}, {2.12f, 3.13f, {300, 250, 200, Box_Base + 150}, 22}}, 100, 23.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.47f, 1.05f, {300, 250, 250, Box_Base + 100}, 8}, {1.73f, 2.42f, {300, 250, 250, Box_Base + 100}, 8}}, 100, 24.0f, 0.0f, Knock_Strong, 1, 0},
    {J_ATT_3, {{0.55f, 1.0f, {300, 250, 300, Box_Base + 150}, 22}, {1.7f, 2.4f, {300, 250, 300, Box_Base + 150}, 22}}, 100, 44.0f, 0.0f, Knock_Strong, 0, 0},
};

const Move_Spec Normals_34[] = {
    {S_ATT_1, {{0.94f, 1.0f, {300, 50, 200, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.98f, 1.0f, {300, 100, 250, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.7f, 1.0f, {300, 75, 225, Box_Base + 200}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{1.4f, 2.0f, {300, 150, 250, Box_Base + 150}, 7}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.55f, 1.0f, {300, 150, 300, Box_Base + 150}, 15}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{1.3f, 2.0f, {300, 150, 275, Box_Base + 150}, 16}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.6f, 4.0f, {300, 250, 300, Box_Base + 100}, 16}}, 100, 22.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.0f, 2.0f, {300, 250, 200, Box_Base + 150}, 7}}, 100, 23.0f, 0.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{1.5f, 3.0f, {300, 250, 250, Box_Base + 100}, 15}}, 100, 24.0f, 0.0f, Knock_Strong, 0, 0},
};

// Character 36 follows 34 here, because 35 has no table; the name of a table carries the character
// number, not its place in the list. S_ATT_3 and D_ATT_3 have chip 3.0, the highest in these
// tables, and J_ATT_3 has none. All strong windows close at 2.0, after the weak and medium ones at
// 1.0.
const Move_Spec Normals_36[] = {
    {S_ATT_1, {{0.86f, 1.0f, {300, 100, 250, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.9f, 1.0f, {300, 75, 225, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.94f, 1.0f, {300, 50, 200, Box_Base + 200}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.55f, 1.0f, {300, 150, 300, Box_Base + 150}, 7}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.65f, 1.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.5f, 1.0f, {300, 150, 250, Box_Base + 150}, 16}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.0f, 2.0f, {300, 250, 200, Box_Base + 100}, 16}}, 100, 24.0f, 3.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.2f, 2.0f, {300, 250, 250, Box_Base + 150}, 7}}, 100, 25.0f, 3.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{0.9f, 2.0f, {300, 250, 300, Box_Base + 100}, 15}}, 100, 22.0f, 0.0f, Knock_Strong, 0, 0},
};

// The medium knock is the literal 1.2f, as in the table of character 13, so a change to
// Knock_Medium leaves both as they are. S_ATT_2 does 24 damage, as much as D_ATT_3 with its launch
// flag, and S_ATT_3 does 46. The two stay apart in stop, Stop_Medium against 100, and in knock.
const Move_Spec Normals_37[] = {
    {S_ATT_1, {{0.82f, 1.0f, {300, 50, 200, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.86f, 1.0f, {300, 100, 250, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.9f, 1.0f, {300, 75, 225, Box_Base + 175}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.6f, 1.0f, {300, 150, 250, Box_Base + 150}, 8}}, Stop_Medium, 24.0f, 0.0f, 1.2f, 2, 0},
    {D_ATT_2, {{0.7f, 1.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, 1.2f, 1, 0},
    {J_ATT_2, {{0.55f, 1.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Medium, 14.0f, 0.0f, 1.2f, 0, 0},
    {S_ATT_3, {{1.1f, 2.0f, {300, 250, 300, Box_Base + 150}, 15}}, 100, 46.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.4f, 1.0f, {300, 250, 200, Box_Base + 100}, 8}}, 100, 24.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{0.5f, 1.0f, {300, 250, 250, Box_Base + 150}, 16}}, 100, 25.0f, 0.0f, Knock_Strong, 0, 0},
};

// The last table that Init_Attack_Data_4 reads. J_ATT_3 has the windows 0.55 to 1.0 and 1.7 to
// 2.4, so a motion that stops at 1.0 would reach only the first. D_ATT_3 has launch 0 and opens at
// 0.45. Apart from that second window, everything here closes at 1.0.
const Move_Spec Normals_38[] = {
    {S_ATT_1, {{0.78f, 1.0f, {300, 75, 225, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.82f, 1.0f, {300, 50, 200, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.86f, 1.0f, {300, 100, 250, Box_Base + 200}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.65f, 1.0f, {300, 150, 275, Box_Base + 150}, 7}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.5f, 1.0f, {300, 150, 250, Box_Base + 150}, 15}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.6f, 1.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.6f, 1.0f, {300, 250, 250, Box_Base + 100}, 16}}, 100, 22.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.45f, 1.0f, {300, 250, 300, Box_Base + 150}, 7}}, 100, 23.0f, 0.0f, Knock_Strong, 2, 0},
    {J_ATT_3, {{0.55f, 1.0f, {300, 250, 200, Box_Base + 100}, 15}, {1.7f, 2.4f, {300, 250, 200, Box_Base + 100}, 15}}, 100, 24.0f, 0.0f, Knock_Strong, 0, 0},
};

// The first table of the last batch, 39 to 44, which Init_Attack_Data_5 fills. All strong attacks
// close at 3.0 and open at 1.2, 1.5 and 1.8, so their windows shrink from 1.8 through 1.5 to 1.2.
// S_ATT_3 launches as well as D_ATT_3, with guard value 2 against 1.
const Move_Spec Normals_39[] = {
    {S_ATT_1, {{0.74f, 1.0f, {300, 100, 250, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.78f, 1.0f, {300, 75, 225, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.82f, 1.0f, {300, 50, 200, Box_Base + 175}, 7}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.7f, 1.0f, {300, 150, 300, Box_Base + 150}, 8}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.55f, 1.0f, {300, 150, 275, Box_Base + 150}, 16}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.65f, 1.0f, {300, 150, 250, Box_Base + 150}, 15}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{1.2f, 3.0f, {300, 250, 200, Box_Base + 150}, 15}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 1},
    {D_ATT_3, {{1.5f, 3.0f, {300, 250, 250, Box_Base + 100}, 8}}, 100, 22.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{1.8f, 3.0f, {300, 250, 300, Box_Base + 150}, 16}}, 100, 23.0f, 0.0f, Knock_Strong, 0, 0},
};

// The strong attacks use Knock_Medium, so six rows share one knock value. D_ATT_3 is open from
// 0.56 to 1.01 and from 1.36 to 1.7 and has the launch flag, which one row cannot limit to one of
// its windows. D_ATT_2 does 22 damage, as much as J_ATT_3, in a window from 1.2 to 2.0. D_ATT_1
// has guard value 2.
const Move_Spec Normals_40[] = {
    {S_ATT_1, {{0.7f, 1.0f, {300, 50, 200, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.74f, 1.0f, {300, 100, 250, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {J_ATT_1, {{0.78f, 1.0f, {300, 75, 225, Box_Base + 200}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.5f, 1.0f, {300, 150, 250, Box_Base + 150}, 7}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{1.2f, 2.0f, {300, 150, 300, Box_Base + 150}, 15}}, Stop_Medium, 22.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.7f, 1.0f, {300, 150, 275, Box_Base + 150}, 16}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.9f, 2.0f, {300, 250, 300, Box_Base + 100}, 16}}, 100, 24.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_3, {{0.56f, 1.01f, {300, 250, 200, Box_Base + 150}, 7}, {1.36f, 1.7f, {300, 250, 200, Box_Base + 150}, 7}}, 100, 25.0f, 0.0f, Knock_Medium, 2, 1},
    {J_ATT_3, {{0.8f, 2.0f, {300, 250, 250, Box_Base + 100}, 15}}, 100, 22.0f, 0.0f, Knock_Medium, 0, 0},
};

// Every window here is a Fixed_Box, so Write_Window stores bone flag 0 and bone 0, and the four
// box numbers are written out without Box_Base. A zero in a box is a real number: J_ATT_1 begins
// with 0 and D_ATT_3 has 0 in second place, and both still count as present because the other
// numbers are nonzero. Putting a bone in one of these rows needs a box in the form of the other
// tables as well.
const Move_Spec Normals_41[] = {
    {S_ATT_1, {{0.98f, 1.0f, {50, 450, 500, 970}, Fixed_Box}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.7f, 1.0f, {50, 100, 550, 600}, Fixed_Box}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.74f, 1.0f, {0, 200, 500, 800}, Fixed_Box}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.55f, 1.0f, {50, 500, 650, 1000}, Fixed_Box}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.65f, 1.0f, {50, 50, 700, 500}, Fixed_Box}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.5f, 1.0f, {0, 100, 600, 700}, Fixed_Box}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.5f, 1.0f, {50, 400, 800, 1100}, Fixed_Box}}, 100, 23.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{0.6f, 1.0f, {50, 0, 850, 450}, Fixed_Box}}, 100, 24.0f, 0.0f, Knock_Strong, 1, 1},
    {J_ATT_3, {{0.9f, 2.0f, {0, 50, 700, 750}, Fixed_Box}}, 100, 25.0f, 0.0f, Knock_Strong, 0, 0},
};

// J_ATT_3 does 59 damage in a window of 0.5, from 0.5 to 1.0, while S_ATT_3 and D_ATT_3 do 22 and
// 23. S_ATT_3 has chip 2.0 and D_ATT_3 none, though D_ATT_3 has the far longer window, 1.2 to 3.0.
// D_ATT_2 and J_ATT_2 close at 2.0, S_ATT_2 at 1.0.
const Move_Spec Normals_42[] = {
    {S_ATT_1, {{0.94f, 1.0f, {300, 100, 250, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.98f, 1.0f, {300, 75, 225, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.7f, 1.0f, {300, 50, 200, Box_Base + 200}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{0.6f, 1.0f, {300, 150, 300, Box_Base + 150}, 7}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{1.4f, 2.0f, {300, 150, 275, Box_Base + 150}, 15}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{1.1f, 2.0f, {300, 150, 250, Box_Base + 150}, 16}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.55f, 1.0f, {300, 250, 200, Box_Base + 100}, 16}}, 100, 22.0f, 2.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.2f, 3.0f, {300, 250, 250, Box_Base + 150}, 7}}, 100, 23.0f, 0.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{0.5f, 1.0f, {300, 250, 300, Box_Base + 100}, 15}}, 100, 59.0f, 0.0f, Knock_Strong, 0, 0},
};

// Six rows and no air attacks. For J_ATT_3, Find_Move returns null and Motion_Key_End then gives
// 0, even if the timing record holds an end; the rows in Attack_Data get nothing from this table.
// The weak windows close at 2.0, not 1.0: S_ATT_1 opens at 1.8 and D_ATT_1 at 1.88, so they are
// 0.2 and 0.12 long. D_ATT_3 runs from 1.8 to 4.0 with launch 0.
const Move_Spec Normals_43[] = {
    {S_ATT_1, {{1.8f, 2.0f, {300, 50, 200, Box_Base + 175}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{1.88f, 2.0f, {300, 100, 250, Box_Base + 200}, 7}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {S_ATT_2, {{0.65f, 1.0f, {300, 150, 250, Box_Base + 150}, 8}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{1.0f, 2.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 1, 0},
    {S_ATT_3, {{1.2f, 2.0f, {300, 250, 300, Box_Base + 150}, 15}}, 100, 25.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.8f, 4.0f, {300, 250, 200, Box_Base + 100}, 8}}, 100, 22.0f, 0.0f, Knock_Strong, 1, 0},
};

// D_ATT_3 does 60 damage, the highest number in these tables, and launches as well; its stop,
// knock and window of 1.0 are no different from those of ordinary strong attacks. S_ATT_2 opens at
// 1.4 and closes at 2.0, so it ends together with the three strong attacks and 1.0 later than the
// other medium ones.
const Move_Spec Normals_44[] = {
    {S_ATT_1, {{0.86f, 1.0f, {300, 75, 225, Box_Base + 200}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 2, 0},
    {D_ATT_1, {{0.9f, 1.0f, {300, 50, 200, Box_Base + 175}, 8}}, 20, 4.0f, 0.0f, Knock_Weak, 1, 0},
    {J_ATT_1, {{0.94f, 1.0f, {300, 100, 250, Box_Base + 200}, 8}}, Stop_Short, 4.0f, 0.0f, Knock_Weak, 0, 0},
    {S_ATT_2, {{1.4f, 2.0f, {300, 150, 275, Box_Base + 150}, 7}}, Stop_Medium, 14.0f, 0.0f, Knock_Medium, 2, 0},
    {D_ATT_2, {{0.55f, 1.0f, {300, 150, 250, Box_Base + 150}, 15}}, Stop_Medium, 13.0f, 0.0f, Knock_Medium, 1, 0},
    {J_ATT_2, {{0.65f, 1.0f, {300, 150, 300, Box_Base + 150}, 16}}, Stop_Medium, 15.0f, 0.0f, Knock_Medium, 0, 0},
    {S_ATT_3, {{0.8f, 2.0f, {300, 250, 250, Box_Base + 100}, 16}}, 100, 24.0f, 0.0f, Knock_Strong, 2, 0},
    {D_ATT_3, {{1.0f, 2.0f, {300, 250, 300, Box_Base + 150}, 7}}, 100, 60.0f, 0.0f, Knock_Strong, 2, 1},
    {J_ATT_3, {{1.2f, 2.0f, {300, 250, 200, Box_Base + 100}, 15}}, 100, 22.0f, 0.0f, Knock_Strong, 0, 0},
};

}  // namespace

// Returns a pointer and a count, not a copy. The tables are constants that live as long as the
// program, so the list may be kept, and the pointer that Find_Move takes out of it stays valid
// too. Fill_Chars reads the list to write the attack rows; Motion_Key_End asks again each time, to
// learn whether the character has the attack at all.
Move_List Normal_Moves(int char_no)
{
    // A new character needs a table, a case here and a place in one of the ranges that the
    // Init_Attack_Data functions pass to Fill_Chars. Without the case its list is empty and its
    // normal rows stay as they were cleared; without the range the table is never written to
    // Attack_Data, although Motion_Key_End would still find its moves.
    switch (char_no) {
    // std::size counts the rows when the program is built, so a row can be added or removed
    // without a number to keep in step. The case number and the table name have to match by hand:
    // Write_List stores the rows under the character it was asked for, whatever table comes back.
    case 0: return {Normals_00, int(std::size(Normals_00))};
    case 1: return {Normals_01, int(std::size(Normals_01))};
    case 2: return {Normals_02, int(std::size(Normals_02))};
    case 3: return {Normals_03, int(std::size(Normals_03))};
    case 4: return {Normals_04, int(std::size(Normals_04))};
    case 5: return {Normals_05, int(std::size(Normals_05))};
    case 6: return {Normals_06, int(std::size(Normals_06))};
    case 7: return {Normals_07, int(std::size(Normals_07))};
    case 8: return {Normals_08, int(std::size(Normals_08))};
    case 9: return {Normals_09, int(std::size(Normals_09))};
    case 10: return {Normals_10, int(std::size(Normals_10))};
    case 11: return {Normals_11, int(std::size(Normals_11))};
    case 12: return {Normals_12, int(std::size(Normals_12))};
    case 13: return {Normals_13, int(std::size(Normals_13))};
    case 14: return {Normals_14, int(std::size(Normals_14))};
    case 15: return {Normals_15, int(std::size(Normals_15))};
    case 16: return {Normals_16, int(std::size(Normals_16))};
    case 17: return {Normals_17, int(std::size(Normals_17))};
    case 18: return {Normals_18, int(std::size(Normals_18))};
    case 19: return {Normals_19, int(std::size(Normals_19))};
    case 20: return {Normals_20, int(std::size(Normals_20))};
    case 21: return {Normals_21, int(std::size(Normals_21))};
    case 22: return {Normals_22, int(std::size(Normals_22))};
    case 23: return {Normals_23, int(std::size(Normals_23))};
    case 24: return {Normals_24, int(std::size(Normals_24))};
    case 25: return {Normals_25, int(std::size(Normals_25))};
    case 26: return {Normals_26, int(std::size(Normals_26))};
    case 27: return {Normals_27, int(std::size(Normals_27))};
    case 28: return {Normals_28, int(std::size(Normals_28))};
    case 29: return {Normals_29, int(std::size(Normals_29))};
    case 30: return {Normals_30, int(std::size(Normals_30))};
    case 31: return {Normals_31, int(std::size(Normals_31))};
    case 32: return {Normals_32, int(std::size(Normals_32))};
    case 33: return {Normals_33, int(std::size(Normals_33))};
    case 34: return {Normals_34, int(std::size(Normals_34))};
    // There is no case for 35, which falls to the default. Fill_Chars(27, 38) still asks for it
    // and writes no normal rows for that character.
    case 36: return {Normals_36, int(std::size(Normals_36))};
    case 37: return {Normals_37, int(std::size(Normals_37))};
    case 38: return {Normals_38, int(std::size(Normals_38))};
    case 39: return {Normals_39, int(std::size(Normals_39))};
    case 40: return {Normals_40, int(std::size(Normals_40))};
    case 41: return {Normals_41, int(std::size(Normals_41))};
    case 42: return {Normals_42, int(std::size(Normals_42))};
    // The count is 6 here and 9 for the others, so code that uses a list has to go by count and
    // look moves up by action, not by a fixed position. J_ATT_1 stands third in the other tables,
    // but in this one the third row is S_ATT_2.
    case 43: return {Normals_43, int(std::size(Normals_43))};
    case 44: return {Normals_44, int(std::size(Normals_44))};
    // A null pointer is paired with a count of 0, so the loops in Write_List and Find_Move end
    // before they touch it. The default also takes negative numbers and those past the last table,
    // so an unknown character reads as one without normal attacks.
    default: return {nullptr, 0};
    }
}

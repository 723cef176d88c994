// Inside the move data folder: the shape of the per-character fill data.
#pragma once

#include "movedata/movedata.h"

// Recurring values of the normal-attack scheme.
constexpr float Knock_Weak = 1.05f;
constexpr float Knock_Medium = 1.35f;
constexpr float Knock_Strong = 1.45f;
constexpr int Stop_Short = 60;
constexpr int Stop_Medium = 80;
constexpr int Box_Base = 150;        // base of a box's downward extent
constexpr int Burst_Box_Base = 300;

constexpr int Fixed_Box = -1;  // bone of a window whose box is taken in the attacker's frame
constexpr int No_Shot = -1;

// One hit window: open and close motion times, box (left, top, right, bottom) and the bone
// that carries the box. A window with an all-zero box is absent.
struct Window_Spec {
    float open, close;
    int box[4];
    int bone;
};

// One filled attack row as the per-character lists give it. Switches that single rules
// need are kept in their own lists (attack_switches.cpp).
struct Move_Spec {
    int action;
    Window_Spec hit[3];
    int stop_ms;
    float damage, chip, knock;
    int guard, launch;
    int command = 0, button = 0, posture = 0;
    int shot = No_Shot;
    float key_end = 0;  // farthest motion time the character's own action plays (SP, O_D)
};

struct Move_List {
    const Move_Spec* moves;
    int count;
};

// Per character (empty for a character without such rows).
Move_List Normal_Moves(int char_no);
Move_List Special_Moves(int char_no);

// Writes the whole rows of characters first..last: normals, specials and gauge moves, then
// the single-rule switches of those characters.
void Fill_Chars(int first, int last);
void Apply_Switches(int first, int last);
void Apply_Grab_Switches();

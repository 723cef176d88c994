// The match engine: what other folders call of it. The record and the globals it works on are in
// match/player.h.
#pragma once

#include "match/player.h"
#include "match/shots.h"
#include "movedata/movedata.h"

// Random numbers: Net_Rand agrees between the two machines of a network match, Rand_N is local.
void Reset_Net_Rand();
int Net_Rand(int n);
// Seeds Rand_N from the clock, or with a given seed so that tests and the headless fight can pin it.
void Seed_Rand();
void Seed_Rand(unsigned seed);
int Rand_N(int n);

// ---- Action start rules ----

// Switches the row to the action (10 to 50) when its gates allow; input kind 0..3 is the button that
// asked for it (its press-once latch is set), any other value none. 1 started, 0 refused.
int Start_Action(int row, int action, int input_kind);
// The same without the gates of the current action (the cancels and chains use it).
int Start_Action_Free(int row, int action, int input_kind);

// ---- Common actions ----

// Advances the row's current action by one frame; the character's own actions go to Char_Action.
int Common_Action(int row);
// Runs the character's own action function for the row (SP, O_D and WIN actions); always 1.
int Char_Action(int character, int row);
// The characters' own action functions by character number; an empty entry gets a stand-in that ends
// each move at once (STAND, or the jump fall in the air) and holds the win pose 1500 ms.
using Char_Action_Fn = int (*)(int row);
extern Char_Action_Fn Char_Action_Table[Char_Count];
// One frame of the row's airborne movement by its Air_Phase: jumps, air dashes, back hops, air guard,
// launches and the floor bounce, with their landings.
void Jump_Physics(int row);

// ---- Movement, facing and action helpers ----

// 1 free (the caller moves), 2 stopped at a stage wall, 3 stopped against the other body, 0 refused.
int Move_X(int row, float dx);
int Move_X_2(int row, float dx);
void Face_Opponent(int row);
void Face_Opponent_2(int row);
// Radians 0..2pi of the direction from the first point to the second, with pi taken as 3.14.
float Get_Angle(float x1, float y1, float x2, float y2);
int Ms_To_Frame(int milliseconds);
void Add_Gauge(int row, float amount);
void Add_Combo_Damage(int attacker_row, float damage);
void Clear_Action_Flags(int row);
void Reset_Model_Yaw(int ignored);
void Start_Blend_Current(int row, float blend_step, float frame_a, float key_b, int angle_flag);
void Start_Blend_Action(int row, float frame_a, float key_b, int angle_flag, int target_action);
void Blend_Sit_To_Stand(int row, float blend_step);
int Return_One(int ignored);

// ---- Fight input and commands ----

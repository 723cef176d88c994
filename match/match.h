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

// Where the fight input comes from: the keyboard and pads offline, the two players' input records in a
// network match, or a script (tests and the headless fight). Every reader of buttons and directions goes
// through the functions below, so the game logic never looks at a device itself.
struct Script_Input_Row {
    int Axis_Y, Axis_X;  // the stick, -1000..1000, negative up and left
    int Key[8];          // keys k0..k7 (up, down, left, right, then fight buttons 1..4): 1 down
    int Pad_Button[4];   // the pad's fight buttons 1..4: 1 down
};
// 1: offline, the fight reads Script_Input instead of the devices.
extern int Input_Scripted;
extern Script_Input_Row Script_Input[2];

// 1 when there is input to read: always in a network match or from a script, offline when the keyboard
// exists. The gates that would skip work without a keyboard ask this, so two machines of a network match
// take the same branches whatever devices each has.
int Input_Available();
// Reads the devices for this frame where they are the source; 0 when the last read failed.
int Read_Fight_Devices();
// The stick's axes of the row: y (negative up), x (negative left).
int Stick_Axis_Y(int row);
int Stick_Axis_X(int row);
// Direction key (Stick_Up..Stick_Right) of the row down; the stick is not consulted.
int Dir_Key_Down(int row, int dir);
// A direction is held when its stick flag (Stick_Dir) is set or its key is down.
int Dir_Held(int row, int dir);
// Forward is toward the opponent by the row's Facing, back away from it.
int Forward_Is_Held(int row);
int Back_Is_Held(int row);
// Fight button 0..3 down on the pad or its key (or in the row's input record).
int Button_Down(int row, int button);
// Down and its press-once latch free.
int Button_Pressed(int row, int button);

// Per-row work of the direction history: frames since the last held direction (6 when set), and the
// repeat flag and timer that empty a history whose newest direction has stayed too long.
extern int Hist_Idle_Timer[2];
extern int Hist_Repeat_Flag[2];
extern int Hist_Repeat_Timer[2];
// Player 1's directions for the training display, newest first.
extern int Train_Dirs[15];
// A computer row has tried its escape from the throw in progress.
extern int Cpu_Escape_Tried[2];

// The fight input of one frame, before the fight update; always 1.
int Key_Battle();
void Read_Stick_Dir(int row);
void Key_Dir_History(int row);
void Key_Hist_Timeout(int row);
void Key_Command(int row);
// 1 while the motion of the row's move `action` is entered; never for the action being performed.
int Check_Command(int row, int action);
void Key_Train_Display(int row);
// Character 27's SP_10 on the fourth button, while the round has not started; always 1.
int Key_C27_Sp10();

// A human player's buttons and directions turned into actions: pass 0 before anything moves, pass 1
// after the actions of the frame have run (specials, chains, grabs and throws only); always 1.
int Player_Command_Input(int pass);
// The movement steps of the command input (pass 0): air recovery, walking, crouching, jumps, dashes,
// the back hop, the air dash and AVOID.
void Player_Movement_Input(int row);

// The player record and the fight-wide globals: plain shared data, no functions. Models, content,
// characters and scenes include this without the engine.
#pragma once

#include "host/math.h"

// Hit-effect block of a row: sparks, particles and flashes at the row's contact points, written by the
// fight logic when the row is struck and grown, moved and freed by the fight drawing.
struct Hit_Spark_Block {
    int Spark_Type[10];          // 1..12; 0 marks a free entry
    float Spark_Scale[10];
    float Spark_Angle[10];       // degrees
    float Spark_Pos[10][3];      // x, y; the third float is never written
    int Particle_State[30];      // 0 off, 1 drawn unturned, 2 a streak turned along its angle
    float Particle_Size[30];
    float Particle_Speed[30];
    float Particle_Angle[30];    // a whole number 0..359 stored as a float
    float Particle_Pos[30][3];
    int Hit_Flash_State[30];     // only entry 0 is ever used
    float Hit_Flash_Scale[30];
    float Hit_Flash_Speed[30];   // written at the flash's start; nothing reads it
    float Hit_Flash_Angle[30];
    float Hit_Flash_Pos[30][3];
};

// Swinging hair and cloth bones, kept per row between bone-matrix builds.
struct Swing_Block {
    float Anchor[100][3];      // this frame's reference position of each swing bone
    float Prev_Anchor[100][3]; // the same, one gated bone-matrix build earlier
    float Angles[100][3];      // swing angles in degrees (x, y, z)
};

// Every field is 32 bits and zero when the program starts; the fight set-up fills the fight fields at
// each round start. Positions in world units, body angles in radians, motion time in key frames of the
// current motion, timers in 16-ms fight frames.
struct Player_Slot {
    // Action, motion and position.
    int Action;            // current action number 0..61
    int Variant;           // colour variant 0..2
    int Air_Phase;         // 0 standing, -1 crouching, 1..3 rising, 11/21/31 falling, 4/41 back hop,
                           // 5/51 launched, 6/61 and 7/71 air dashes, 8/81 air guard, 9/91 floor bounce,
                           // 1000/1001 guard-escape back dash, 100 and 50000/50001 set by moves; <= 0 grounded
    float Pos_X;
    float Pos_Y;           // height above the floor
    float Pos_Z;
    float Scene_Values[4]; // per-row values of the title and character-select scenes
    float Dash_Ring_Pos[3];
    int Dash_Ring_On;
    float Jump_Power;      // a ground jump's Vert_Speed is Jump_Power x 100
    float Dash_Ring_Size;
    float Dash_Ring_Dir;   // +1.0 or -1.0
    float Move_Speed;      // walking step per frame; a dash moves 3 times it
    float Slide_Speed;     // slide after a dash or a stock cancel
    int Slide_Dir;
    float Vert_Speed;
    float Motion_Rate;     // speed factor of the current hit or guard reaction
    int Jump_Window;       // frames in which left or right still steers a jump
    int Char_No;           // character number 0..44
    int Tap_State;         // double tap of left and right: 0, +1/+2 left pressed/released, -1/-2 right
    int Tap_Timer;
    int Air_Dashes;
    int Action_Lock;       // 1 while new commands are forbidden
    int Cancel_Lock;       // 1 while the action may not be cancelled into a special move
    float Yaw;             // -pi/2 facing +x, +pi/2 facing -x
    float Body_Roll;
    int Dir_History[15];   // recent stick directions in numpad notation, newest first
    int Back_Charge;       // at most 37
    int Down_Charge;
    int Back_Ready;        // 6 while charged; counts down after release
    int Down_Ready;
    int Facing;            // +1 when the opponent is toward +x, -1 toward -x
    int Table_Char;        // Char_No as loaded: indexes the attack and motion-timing tables
    float Motion_Pos;      // motion time of the current action, in key frames
    int Motion_Phase;
    int Air_Motion_Phase;  // 0 rising, 1 falling
    float Motion_Speed;    // extra motion step per frame
    int Hit_State;         // 0 off, 1 armed, 2 active, 3 contact as a normal, 4 contact as a special
    int Attack_Flag;       // 1 while an attack, evasion or reaction runs

    Hit_Spark_Block Hit_Spark;

    // Life, gauge and the current attack.
    float Bar_Start;       // 282 for row 0, 360 for row 1
    float Bar_End;         // life is Bar_End + Bar_Start - 34 (row 0) or Bar_End - Bar_Start (row 1)
    float Gauge;           // 0..100; gauge moves need exactly 100.0
    float Bar_Trail;       // end of the trailing piece of the life bar
    float Bar_Target;      // life-bar end after the last damage
    int Bar_Delay;
    float Att_Damage;
    float Att_Chip;
    float Defence_Div;     // 1.0; 1.3 while thrown
    int Throw_Lock;        // 1 on both rows while a throw or grab holds them
    int Att_Action;
    int Hit_Flags[6];      // light, medium, heavy standing or air; then the three crouching
    int Air_Jumps;
    int Att_Hit_Stop;      // milliseconds
    int Ko_Flag;
    int Slide_State;       // 0 none, 1 dashing, 2 sliding after a dash
    int Cmd_Lock;          // 1 on both rows while a throw runs
    int Combo_Hits;
    int Combo_Shown;
    int Combo_Show_State;  // 0 off, 1 fade in, 2 hold, 3 fade out
    int Combo_Show_Alpha;
    int Combo_Show_Hold;
    int Select_State;      // 2 once the character-select choice is made
    int Down_Timer;
    int Invuln_Timer;      // frames in which the row cannot be hit and takes no commands
    int Grab_Guard_Timer;  // frames in which the row cannot be grabbed
    int Att_Guard;         // 0 standing, 1 crouching, 2 either, 3 unguardable
    int Rounds_Won;
    int Super_Flash;       // 1 while a gauge move's start flash runs; the row cannot be hit
    int Gauge_Move_Flag;   // gauge moves of characters 3, 27 and 32
    int Power_Mode;
    int Air_Stun;
    int Aura_On;
    int Aura_Kind;
    int Aura_Timer;
    int Shot_Hit;          // 1 when the last hit came from a projectile
    int Held;              // 1 while held in a throw or counter-throw
    int Just_Guard_Latch;  // 0 off, 1 armed, 2 cooling down
    int Back_Held;
    int Just_Guard_Timer;
    int Just_Guard_Window;

    // Commands.
    int Command_Flags[18]; // entry i is 1 while the command of code i is entered
    int Command_Timers[17];

    // Flags, counters and throws.
    int Escape_Latch;      // 1 once the throw-escape button was seen held
    int Air_Hits;
    int Armour;            // 1 while hits do not change the row's action
    int Hold_Flag_A;
    int Hold_Flag_B;
    int Avoid_Flag;        // no hit test reaches the row; bodies pass through
    int Down_Flag;         // from a floor bounce until the row has got up
    int Freeze;            // super-flash freeze frames
    int Pos_Counter_Notice;
    int Neg_Counter_Notice;
    int Blend_End_Mode;    // what follows the current BLEND
    int Escape_Window;
    int Launch_Made;
    float Slide_Factor;
    int Contact_Timer;     // 18 frames after a melee contact; then Hit_State 3 becomes 4
    float Blend_Step;
    int Air_Attack_Wait;
    int Action_Work;
    float Throw_Mult;
    int Throw_Hold;        // 1 while this row holds the other in a throw
    int Throw_Hold_2;
    int Grab_Posed;        // 1 while posed by the opponent's grab motion

    Swing_Block Swing_State;

    // Stocks, drawing and timers.
    int Bone_Update;       // 1 lets the next bone-matrix build advance the swing and keep the previous matrices
    int Stocks;
    int Stock_Cancel_Timer;
    int Stock_Cancel_Used;
    int Burst_Flag;
    float Burst_Aura_Size;
    float Model_Pitch;
    float Model_Yaw;
    float Model_Roll;
    int Stock_Drain;
    int Escape_Penalty;
    int Penalty_Notice;
    int Invuln_Flag;
    int Swing_Ready;       // 0 makes the next bone-matrix build start the swing afresh (and clears Bone_World in
                           // the results scene and the palette editor)
    int Pin_Timer;
    int Win_Pose_State;    // 0 none, 1 round won, 2 pose playing, 3 done
    int Win_Pose_Timer;    // hold counter of the win pose and of holds inside moves
    int Time_Stop;
    int Halted;
    float Combo_Damage;
    float Combo_Damage_Shown;
    float Max_Damage;
    float Max_Combo;
    int Grab_Pose_Motion;  // the motion, in the grabbing opponent's set, that poses this row
    int Ball_Batted;
    int Pass_Flag;
    int Chase_Wait;
    int Grown;
    int Grow_Timer;
    int Pick_Count;
    int Team_Order[6];     // three characters, then their three colours, in team order
    float Trail_Step;      // weapon-trail width step; 0 = no trail
    float Trail_Tex_Angle;
    int Trail_Bone;
    int Trail_Mode;
    float Trail_Angle_Offset;
    float Grow_27;
    int Order_Count;
    int Team_Picks[6];
    int Order_Marks[3];
    int Throw_Penalty;
    int Throw_Notice;
    float Throw_Mult_Shown;
    int Action_Work_2;
    int Alt_Folder;        // 1: the colour variants come from the alternate folders
    int Win_Pose_Variant;
    int Best_Combo;
    int Escape_Grace;
    int Ko_Stop_Used;
    int Ko_Stopped;
    int Form;              // character 27's form 0 or 1
    float Glow_Add;        // character 28's glow
    int Blink_Timer;
    int Blink_Closed;
    int Select_Cycle;
    int No_Grab;
    int Action_Count_44;
    int Od_Connected;

    // Round-start and move state that the character actions and the fight set-up name.
    int Air_Flag;
    int Air_Flag_2;
    int Common_Flag;
    float Cmd_Rate;
    int Counter_Notice;
    int Battle_Flag_B;
    int Just_Guard;
    int Cancel_Lock_1;
    int Cancel_Lock_2;
    int Avoid_Timer;
    int Input_Timer;
    int Cpu_Move_Flag;
    int Hits_Invulnerable;
    int Hit_Mark;
    int Grab_Try;
    int Repeat_Flag;       // 1 once a power-mode SP_11 has repeated
    int Pack_Ok;           // 1 once the order screen of a single-mode fight has loaded the row
};

// Rows 0 and 1 are the two fighters; rows 2 to 7 are never used.
extern Player_Slot Player[8];

// Fight-wide globals.
extern int Round_State;       // < 0 round intro, 0 fighting, 1 after a knock-out, 2 win pose
extern int Hit_Stop;          // while above 0 the frame counts it down instead of updating the fight
extern int Ko_Wait;           // frames after a knock-out, and the intro hold
extern int Recent_Hit;        // 62 after every hit or grab
extern float Momentum;        // -100..+100, row 0's side negative
extern float Contact_Point[2];// x, y of the last contact
extern int Camera_Jolt;       // 0 none, 1 requested, 2 shown
extern int Game_Mode;         // 0 against the computer, 1 versus, 2 training; the menus' cursor
extern int Cpu_Flag[2];       // 1 for a row played by the computer (row 0 is always 0)
extern int Team_Flag;         // 1 in the team modes
extern int Stage_No;          // 0..8
extern float View_Width;      // stage width shown by the camera, 2500..3000
extern int Cycle3;            // 0, 1, 2 once per fight frame
extern float Pulse[2];        // per row, 0.0 to 1.0 and back: the glow of characters 30 and 37
extern int Pulse_Dir[2];      // 0 rising, 1 falling

// Press-once latches, [kind][row]: kinds 0..3 the four fight buttons (the input kinds of Start_Action),
// 4..7 the four menu directions up, down, left, right.
constexpr int Latch_Kinds = 8;
extern int Button_Latch[Latch_Kinds][2];
// Frames each of buttons 0..2 has been counted as pressed, [button][row].
extern int Button_Hold[3][2];
// The stick's four directions per row: up, down, left, right.
enum Stick_Direction { Stick_Up, Stick_Down, Stick_Left, Stick_Right };
extern int Stick_Dir[2][4];

// Round and match state: set at every round start by the fight set-up, moved on by the round end, the
// status display and the fight camera.
extern int Round_Count;       // rounds started in this match; every round start adds 1
extern int Keep_Life[2];      // 1 for a row that won the last round: in team mode it keeps its life bar
extern float Banner_Scale;    // the status display's round banner
extern float Banner_Alpha;
extern float Fight_Fade_In;   // 1.0 at a round start: the screen fades in from black
extern host::vec3 Camera_Eased; // the fight camera's eased point (x and y ease toward Camera_Pos, z is
extern host::vec3 Camera_Prev;  // copied), and the same one frame earlier
extern float Clear_Color[3];  // 0..255: the colour the fight frame is cleared to, by stage
extern int Stage_Once_Done;   // 1 once the fight drawing has rendered its cached stage image

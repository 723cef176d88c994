// The characters' own action functions, one per character number, and the values each keeps per row
// between frames. The match engine's dispatcher reaches them through Char_Action_Table
// (char_table.cpp), which lists all 45 numbers.
#pragma once

// Each plays the character's win poses, special moves and gauge moves one frame; any other action
// returns at once. Always 1.
int Char_Action_00(int row);
int Char_Action_01(int row);
int Char_Action_02(int row);
int Char_Action_05(int row);
int Char_Action_07(int row);
int Char_Action_14(int row);
int Char_Action_23(int row);
int Char_Action_26(int row);
int Char_Action_29(int row);
int Char_Action_30(int row);
int Char_Action_34(int row);
int Char_Action_36(int row);
int Char_Action_37(int row);
int Char_Action_39(int row);
int Char_Action_40(int row);
int Char_Action_41(int row);
int Char_Action_43(int row);
int Char_Action_44(int row);

// Per-row values the action functions keep between frames: 0 when the program starts and never reset
// by a fight or a round, so a move that reads one before writing it sees its last use.
extern int Hang_Offset_00[2];  // a carried victim's height from the hand; -900 for row 0 and 0 for row 1 at start
extern int Dive_Fall_00[2];    // the gauge dive's growing fall
extern int Move_Counter_01[2]; // 1: the dashing strike ends with a fall; the gauge rush's build-up
extern int Lunge_Dir_02[2];    // the lunge from the stance: 0 forward, 1 in place, 2 back
extern int Rush_Count_02[2];   // strikes left in the gauge rush
extern int Path_Angle_05[2];   // the flight's current dash direction in whole degrees
extern int Dash_Length_05[2];  // the flight's step this frame, 100 at each dash's start
extern int Dashes_Left_05[2];  // dashes of the flight still to come
extern int Cycle_Count_07[2];  // cycles left in the gauge flurry
extern int Loop_Count_26[2];   // loops left in the rush and the rising flurry
extern int Charge_Left_29[2];  // charge frames or lunges left: SP_1 sets 8, SP_2 only lowers it
extern int Swing_Count_30[2];  // crossings of the armoured strike's end still to come
extern int Volley_Count_34[2]; // shots the gauge volley has fired
extern int Rush_Left_36[2];    // frames left of the rush
extern int Air_Start_36[2];    // 1: the rush began in the air and falls after its slow-down
extern int Rearm_Wait_36[2];   // frames before a hit that has made contact is armed again
extern int Air_Start_37[2];    // 1: the beam was fired in the air and the character falls after it
extern int Arm_Delay_39[2];    // frames before the gauge rush arms its hit
extern int Rehit_Count_40[2];  // frames since the multi-hit strike last re-armed its hit
extern int Aim_Angle_40[2];    // the aimed dive's current aim, whole degrees
extern int Dashes_Left_40[2];  // further dashes the aimed dive may make
extern int Dash_Power_40[2];   // strength of the current dive dash
extern int Repeats_44[2];      // repeats the current blast move has made

// The characters' own action functions, one per character number, and the values each keeps per row
// between frames. The match engine's dispatcher reaches them through Char_Action_Table
// (char_table.cpp), which lists all 45 numbers.
#pragma once

// Each plays the character's win poses, special moves and gauge moves one frame; any other action
// returns at once. Always 1.
int Char_Action_00(int row);
int Char_Action_01(int row);
int Char_Action_02(int row);
int Char_Action_03(int row);
int Char_Action_04(int row);
int Char_Action_05(int row);
int Char_Action_06(int row);
int Char_Action_07(int row);
int Char_Action_08(int row);
int Char_Action_09(int row);
int Char_Action_10(int row);
int Char_Action_11(int row);
int Char_Action_12(int row);
int Char_Action_13(int row);
int Char_Action_14(int row);
int Char_Action_15(int row);
int Char_Action_16(int row);
int Char_Action_17(int row);
int Char_Action_18(int row);
int Char_Action_19(int row);
int Char_Action_20(int row);
int Char_Action_21(int row);
int Char_Action_22(int row);
int Char_Action_23(int row);
int Char_Action_24(int row);
int Char_Action_25(int row);
int Char_Action_26(int row);
int Char_Action_27(int row);
int Char_Action_28(int row);
int Char_Action_29(int row);
int Char_Action_30(int row);
int Char_Action_31(int row);
int Char_Action_32(int row);
int Char_Action_33(int row);
int Char_Action_34(int row);
int Char_Action_36(int row);
int Char_Action_37(int row);
int Char_Action_38(int row);
int Char_Action_39(int row);
int Char_Action_40(int row);
int Char_Action_41(int row);
int Char_Action_42(int row);
int Char_Action_43(int row);
int Char_Action_44(int row);

// Per-row values the action functions keep between frames: 0 when the program starts and never reset
// by a fight or a round, so a move that reads one before writing it sees its last use.
extern int Hang_Offset_00[2];  // a carried victim's height from the hand; -900 for row 0 and 0 for row 1 at start
extern int Dive_Fall_00[2];    // the gauge dive's growing fall
extern int Move_Counter_01[2]; // 1: the dashing strike ends with a fall; the gauge rush's build-up
extern int Lunge_Dir_02[2];    // the lunge from the stance: 0 forward, 1 in place, 2 back
extern int Rush_Count_02[2];   // strikes left in the gauge rush
extern int Dive_Hold_03[2];    // the jumping dive's pause at its top, then its frames on the floor
extern int Cycle_Count_04[2];  // cycles left in the thrust and the gauge flurry
extern int Rearm_Count_04[2];  // thrust frames before the hit is re-armed
extern int Path_Angle_05[2];   // the flight's current dash direction in whole degrees
extern int Dash_Length_05[2];  // the flight's step this frame, 100 at each dash's start
extern int Dashes_Left_05[2];  // dashes of the flight still to come
extern int Rearm_Count_06[2];  // frames of the rising multi-hit since its hit was last re-armed (0, 1, 2)
extern int Cycle_Count_07[2];  // cycles left in the gauge flurry
extern int Loop_Count_10[2];   // turns left in the spin, cycles left in the air flurry
extern int Move_Counter_11[2]; // frames of the current charge step; 1 once the combination may go on
extern int Countdown_12[2];    // held dash frames, stance frames or extra jolts still to come
extern int Loop_Count_13[2];   // flourish passes or air-dash frames still to come
extern int Press_Count_13[2];  // new presses of the second button in the current pass of the two-hit strike
extern int Press_Latch_13[2];  // 1 from a counted press until the button is let go on both sources
extern int Swing_Loops_15[2];  // double swings left in the gauge rush and the win flourish
extern int Move_Count_16[2];   // the volley's next shot slot; the frames of the shrink's hold and of the grown rush
extern int Air_Start_17[2];    // 1: the ball drop or the swing began in the air, so it ends on landing
extern int Swings_Left_18[2];  // swings left in the swinging rush
extern int Dash_Frames_19[2];  // the air dash's held frames left; the rising rush's climb per frame
extern int Rush_Step_19[2];    // the rising rush's dash per frame
extern int Slash_Pass_22[2];  // the rising slashes' second hit, the gauge slash's pass, the jumping grab's counted hold
extern int Pause_Count_24[2];  // frames the anti-air catch's miss and the gauge strike's pose still hold
extern int Hold_Count_25[2];   // frames left of the charged blast's pause and of the command grab's hold
extern int Rock_Frames_09[2];  // frames left in the gauge rush's current tick of five
extern int Rock_Ticks_09[2];   // ticks left before the gauge rush stops rocking
extern int Loop_Count_26[2];   // loops left in the rush and the rising flurry
extern int Gauge_Count_27[2];  // the run-through's frames at the far end; the beam's frames left
extern int Move_Count_32[2];   // the uppercut's re-arm count, the charges' glide, the strike's pause, the climb
extern int Press_Count_20[2];  // presses of the punches' button in this cycle; the paused strike's wait
extern int Press_Latch_20[2];  // 1 while a counted press of the punches is still held
extern int Countdown_28[2];    // the body attack's wait after its touchdown; passes left in the gauge flurry
extern int Stance_Left_31[2];   // frames left in the projectile-swallowing stance
extern int Stance_Left_33[2];   // frames left in the counter stances
extern int Move_Count_38[2];    // the stretch, stance frames, jolts or strikes left in the current move
extern int Hold_Left_42[2];     // frames left in the catching grabs' stance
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

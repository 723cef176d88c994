/*
 * Defines the single copy of the fighter rows and fight-wide values that other code reaches
 * through the extern declarations; the plain numbers all start at zero.
 */
#include "record/player.h"

Player_Slot Player[8];

int Round_State;
int Hit_Stop;
int Ko_Wait;
int Recent_Hit;
float Momentum;
float Contact_Point[2];
int Camera_Jolt;
int Game_Mode;
int Cpu_Flag[2];
int Team_Flag;
int Stage_No;
float View_Width;
int Cycle3;
float Pulse[2];
int Pulse_Dir[2];
int Button_Latch[Latch_Kinds][2];
int Button_Hold[3][2];
int Stick_Dir[2][4];

int Round_Count;
int Keep_Life[2];
float Banner_Scale;
float Banner_Alpha;
float Fight_Fade_In;
host::vec3 Camera_Eased;
host::vec3 Camera_Prev;
float Clear_Color[3];
int Stage_Once_Done;

/*
 * Defines the shared fighter, match and button-latch state, without logic.
 */
#include "match/match.h"

Player_Slot Player[8];

int Team_Flag;
int Cpu_Flag[2];
int Stage_No;
float Pulse[2];
int Button_Latch[Latch_Kinds][2];

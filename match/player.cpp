#include "match/match.h"

Player_Slot Player[8];

int Team_Flag;
int Button_Latch[Latch_Kinds][2];

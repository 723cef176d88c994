#include "match/match.h"

Player_Slot Player[8];

int Team_Flag;

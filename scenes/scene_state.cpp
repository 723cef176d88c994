#include "scenes/scenes.h"

unsigned char Opponent_Chosen;
float Stage_Color[9][3];

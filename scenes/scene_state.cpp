#include "scenes/scenes.h"

unsigned char Opponent_Chosen;

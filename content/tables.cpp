#include "content/content.h"

float Swing_Scale_Table[45];

#include "palette/palette.h"

int Edit_Material;
int Edit_Blink_Count = 100;

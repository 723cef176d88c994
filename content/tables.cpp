/*
 * Defines four global lookup tables, all zero until written to.
 */
#include "content/content.h"

std::int32_t Toon_Select_Table[45][50];
std::int32_t Material_Class_Table[3][45][50];
std::int32_t Step_Sound_Table[45][10];
float Swing_Scale_Table[45];

/*
 * Runs WinMain with the flag at 1, which forces offline, windowed mode and scene 12.
 */
#include "program/program.h"

int main()
{
    Palette_Build_Flag = 1;
    return WinMain();
}

/*
 * Runs WinMain with the palette flag at 0, so start-up asks about full screen.
 */
#include "program/program.h"

int main()
{
    Palette_Build_Flag = 0;
    return WinMain();
}

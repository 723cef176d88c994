/*
 * Marks the palette-changer build, then hands control to WinMain.
 */
#include "shell/shell.h"

int main()
{
    Palette_Build_Flag = 1;
    return WinMain();
}

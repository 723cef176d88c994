/*
 * Prints a not-built notice to stderr and returns 0; Palette_Build_Flag picks the wording.
 */
#include "shell/shell.h"

#include <cstdio>

int Palette_Build_Flag = 0;

int WinMain()
{
    std::fputs(Palette_Build_Flag ? "ZortekaPaletteChanger: the game is not built yet.\n"
                                  : "Zorteka: the game is not built yet.\n",
               stderr);
    return 0;
}

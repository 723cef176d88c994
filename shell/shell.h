// The shell: program entry, frame loop, window procedure, debug log, settings files, device set-up.
#pragma once

// 1 in the palette-changer build; set by the program's entry file before WinMain runs.
extern int Palette_Build_Flag;

// The program entry of both builds; returns the exit code.
int WinMain();

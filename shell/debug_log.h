// The debug log "Game_Debug.txt" and the plain message box that reports a failure the program survives.
#pragma once

#include <cstdio>

extern int Debug_Switch;
extern std::FILE* Debug_Log;
int Debug_Print(const char* text);
int Debug_Print_Force(const char* text);

// A message box with the text, no caption and one OK button.
void Ok_Box(const char* text);

#include "shell/debug_log.h"

#include "host/dialog.h"

int Debug_Switch = 1;
std::FILE* Debug_Log = nullptr;

// Every step tag goes through here and is flushed at once, so a log cut short shows where the run stopped.
int Debug_Print(const char* text)
{
    if (Debug_Switch != 1) return 0;
    return Debug_Print_Force(text);
}

int Debug_Print_Force(const char* text)
{
    if (!Debug_Log) return 0;
    std::fputs(text, Debug_Log);
    return std::fflush(Debug_Log);
}

void Ok_Box(const char* text)
{
    host::message_box(text, "", host::dialog_buttons::ok);
}

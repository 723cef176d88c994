/*
 * Hands control to Settings_Tool_Main and returns its result as exit code.
 */
#include "tools/linkset/linkset.h"

int main()
{
    return Settings_Tool_Main();
}

// The dispatcher's table: entry n is character n's action function. An empty entry gets the match
// engine's stand-in; character 35 has no actions of its own.
#include "characters/characters.h"
#include "match/match.h"

Char_Action_Fn Char_Action_Table[Char_Count] = {
    Char_Action_00, // 00
    Char_Action_01, // 01
    Char_Action_02, // 02
    nullptr,        // 03
    nullptr,        // 04
    Char_Action_05, // 05
    nullptr,        // 06
    Char_Action_07, // 07
    nullptr,        // 08
    nullptr,        // 09
    nullptr,        // 10
    nullptr,        // 11
    nullptr,        // 12
    nullptr,        // 13
    Char_Action_14, // 14
    nullptr,        // 15
    nullptr,        // 16
    nullptr,        // 17
    nullptr,        // 18
    nullptr,        // 19
    nullptr,        // 20
    nullptr,        // 21
    nullptr,        // 22
    Char_Action_23, // 23
    nullptr,        // 24
    nullptr,        // 25
    Char_Action_26, // 26
    nullptr,        // 27
    nullptr,        // 28
    Char_Action_29, // 29
    Char_Action_30, // 30
    nullptr,        // 31
    nullptr,        // 32
    nullptr,        // 33
    Char_Action_34, // 34
    nullptr,        // 35: none, ever
    Char_Action_36, // 36
    Char_Action_37, // 37
    nullptr,        // 38
    Char_Action_39, // 39
    Char_Action_40, // 40
    Char_Action_41, // 41
    nullptr,        // 42
    Char_Action_43, // 43
    Char_Action_44, // 44
};

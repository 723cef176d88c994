// The dispatcher's table: entry n is character n's action function. An empty entry gets the match
// engine's stand-in; character 35 has no actions of its own.
#include "characters/characters.h"
#include "match/match.h"

Char_Action_Fn Char_Action_Table[Char_Count] = {
    Char_Action_00, // 00
    Char_Action_01, // 01
    Char_Action_02, // 02
    Char_Action_03, // 03
    Char_Action_04, // 04
    Char_Action_05, // 05
    Char_Action_06, // 06
    Char_Action_07, // 07
    Char_Action_08, // 08
    Char_Action_09, // 09
    Char_Action_10, // 10
    Char_Action_11, // 11
    Char_Action_12, // 12
    Char_Action_13, // 13
    Char_Action_14, // 14
    Char_Action_15, // 15
    Char_Action_16, // 16
    Char_Action_17, // 17
    Char_Action_18, // 18
    Char_Action_19, // 19
    Char_Action_20, // 20
    Char_Action_21, // 21
    Char_Action_22, // 22
    Char_Action_23, // 23
    Char_Action_24, // 24
    Char_Action_25, // 25
    Char_Action_26, // 26
    Char_Action_27, // 27
    Char_Action_28, // 28
    Char_Action_29, // 29
    Char_Action_30, // 30
    Char_Action_31, // 31
    Char_Action_32, // 32
    Char_Action_33, // 33
    Char_Action_34, // 34
    nullptr,        // 35: none, ever
    Char_Action_36, // 36
    Char_Action_37, // 37
    Char_Action_38, // 38
    Char_Action_39, // 39
    Char_Action_40, // 40
    Char_Action_41, // 41
    Char_Action_42, // 42
    Char_Action_43, // 43
    Char_Action_44, // 44
};

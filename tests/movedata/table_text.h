// Small readers for the move lists written as text in the tests.
#pragma once

#include "movedata/movedata.h"

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using Move_Key = std::pair<int, int>;  // character, action

inline std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

inline std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        out.push_back(part);
    return out;
}

// "SP_7", "O_D_2", "S_ATT_3" ... to an action number; -1 when unknown.
inline int Action_By_Name(const std::string& name)
{
    static const char* const normals[] = {"S_ATT_1", "D_ATT_1", "J_ATT_1", "S_ATT_2", "D_ATT_2", "J_ATT_2",
                                          "S_ATT_3", "D_ATT_3", "J_ATT_3", "S_ATT_4", "D_ATT_4", "J_ATT_4"};
    for (int i = 0; i < 12; ++i)
        if (name == normals[i])
            return S_ATT_1 + i;
    if (name == "BURST")
        return BURST;
    if (name.rfind("SP_", 0) == 0)
        return SP_1 - 1 + std::stoi(name.substr(3));
    if (name.rfind("O_D_", 0) == 0)
        return O_D_1 - 1 + std::stoi(name.substr(4));
    return -1;
}

// A list such as "31 SP_3, SP_6, SP_7; 36 normals, SP_1..SP_3, O_D_1": moves grouped by
// character, with ranges and "normals" for the nine normal attacks.
inline std::set<Move_Key> Parse_Moves(const std::string& text)
{
    std::set<Move_Key> out;
    for (const std::string& group : Split(text, ';')) {
        std::string g = Trim(group);
        if (g.empty())
            continue;
        size_t space = g.find(' ');
        int c = std::stoi(g.substr(0, space));
        for (const std::string& item : Split(g.substr(space + 1), ',')) {
            std::string m = Trim(item);
            if (m == "normals") {
                for (int a = S_ATT_1; a <= J_ATT_3; ++a)
                    out.insert({c, a});
                continue;
            }
            size_t dots = m.find("..");
            int first = Action_By_Name(dots == std::string::npos ? m : m.substr(0, dots));
            int last = dots == std::string::npos ? first : Action_By_Name(m.substr(dots + 2));
            for (int a = first; a <= last; ++a)
                out.insert({c, a});
        }
    }
    return out;
}

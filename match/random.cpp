// Two sources of random numbers: a seedless deterministic walk over fixed digit tables for the fight
// state both machines must agree on, and a clock-seeded generator for local variety.
#include "match/match.h"

#include <ctime>

namespace {

const int Net_Table_S[10] = {1, 0, 4, 5, 3, 2, 7, 9, 6, 8};
const int Net_Table_A[10] = {6, 2, 0, 1, 3, 8, 5, 4, 7, 9};
const int Net_Table_B[10] = {1, 3, 6, 2, 4, 9, 5, 7, 0, 8};
const int Net_Table_C[10] = {4, 2, 5, 0, 6, 3, 1, 8, 9, 7};
int Pos_S, Pos_A, Pos_B, Pos_C;

int Take(const int* table, int& position)
{
    const int digit = table[position];
    position = (position + 1) % 10;
    return digit;
}

// The run-time library's generator: 15-bit results from a 32-bit linear congruence.
unsigned Rand_State = 1;

} // namespace

void Reset_Net_Rand()
{
    Pos_S = Pos_A = Pos_B = Pos_C = 0;
}

int Net_Rand(int n)
{
    int digits = 1;
    for (int rest = n / 10; rest > 0; rest /= 10) ++digits;
    int sum = 0;
    int place = 1;
    for (int l = 0; l < digits; ++l) {
        switch (Net_Table_S[Pos_S] % 3) {
        case 0: sum += place * Take(Net_Table_A, Pos_A); break;
        case 1: sum += place * Take(Net_Table_B, Pos_B); break;
        default: sum += place * Take(Net_Table_C, Pos_C); break;
        }
        Pos_S = (Pos_S + 1) % 10;
        place *= 10;
    }
    // n below 1 has no range to draw from; the tables still advance.
    return n >= 1 ? sum % n : 0;
}

void Seed_Rand()
{
    Seed_Rand(static_cast<unsigned>(std::time(nullptr)));
}

void Seed_Rand(unsigned seed)
{
    Rand_State = seed;
}

void Rand_Positions(int (&net)[4], unsigned& local)
{
    net[0] = Pos_S;
    net[1] = Pos_A;
    net[2] = Pos_B;
    net[3] = Pos_C;
    local = Rand_State;
}

int Rand_N(int n)
{
    Rand_State = Rand_State * 214013u + 2531011u;
    const int value = static_cast<int>((Rand_State >> 16) & 0x7FFF);
    return n >= 1 ? value % n : 0;
}

// The match engine: what other folders call of it. The record and the globals it works on are in
// match/player.h.
#pragma once

#include "match/player.h"

// Random numbers: Net_Rand agrees between the two machines of a network match, Rand_N is local.
void Reset_Net_Rand();
int Net_Rand(int n);
// Seeds Rand_N from the clock, or with a given seed so that tests and the headless fight can pin it.
void Seed_Rand();
void Seed_Rand(unsigned seed);
int Rand_N(int n);

#include "match/match.h"

#include <gtest/gtest.h>

namespace {

TEST(net_rand, walks_the_digit_tables_from_a_reset)
{
    Reset_Net_Rand();
    EXPECT_EQ(Net_Rand(2), 1); // S[0] = 1: table B, B[0] = 1
    EXPECT_EQ(Net_Rand(2), 0); // S[1] = 0: table A, A[0] = 6
    // S[2..6] = 4, 5, 3, 2, 7 pick B, C, A, C, B: digits B[1]=3, C[0]=4, A[1]=2, C[1]=2, B[2]=6, units first.
    EXPECT_EQ(Net_Rand(10000), 62243 % 10000);
    // S[7..9] = 9, 6, 8 pick A, A, C; then S wraps to S[0] = 1 (B).
    EXPECT_EQ(Net_Rand(1), 0);
    EXPECT_EQ(Net_Rand(1), 0);
    EXPECT_EQ(Net_Rand(9), 5); // C[2]
    EXPECT_EQ(Net_Rand(9), 2); // the eleventh selector read is S[0] again: B[3] = 2
}

TEST(net_rand, two_machines_making_the_same_calls_agree)
{
    Reset_Net_Rand();
    int first[50];
    for (int i = 0; i < 50; ++i) first[i] = Net_Rand(1 + i * 37);
    Reset_Net_Rand();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Net_Rand(1 + i * 37), first[i]);
    EXPECT_EQ(Net_Rand(0), 0);
}

TEST(rand_n, stays_below_its_bound)
{
    Seed_Rand();
    for (int i = 0; i < 1000; ++i) {
        const int r = Rand_N(7);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 7);
    }
}

} // namespace

namespace {

TEST(rand_n, a_pinned_seed_gives_the_run_time_library_sequence)
{
    Seed_Rand(1u);
    EXPECT_EQ(Rand_N(32768), 41); // (1 x 214013 + 2531011) >> 16
    EXPECT_EQ(Rand_N(32768), 18467);
    Seed_Rand(1u);
    EXPECT_EQ(Rand_N(100), 41);
    EXPECT_EQ(Rand_N(0), 0);
}

} // namespace

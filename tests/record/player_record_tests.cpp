/*
 * Pins the memory layout of the player record and the projectile record, partly while compiling
 * and partly at run time. The static asserts stop the build when a size or alignment changes,
 * while the tests compare field offsets and check the values the globals start with. The offset
 * checks prove order only, so a field slipped in between two listed ones passes them.
 */
#include "record/player.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

// Every field is a 32-bit int or float, so the record packs without padding and holds no pointer.
static_assert(alignof(Player_Slot) == 4);
static_assert(sizeof(Player_Slot) % 4 == 0);
// 60 + 210 + 210 = 480 words, or 1,920 bytes, so an added or widened array fails here even if the
// order below still holds.
static_assert(sizeof(Hit_Spark_Block) == 4 * (10 * 6 + 30 * 7 + 30 * 7));
static_assert(sizeof(Swing_Block) == 4 * 900);

// Nothing is set up first, so this holds only while no earlier test in the same process has
// written to these globals.
TEST(player_record, every_row_and_global_is_zero_when_the_program_starts)
{
    Player_Slot zero;
    std::memset(&zero, 0, sizeof zero);
    // The comparison is by bytes, so a float holding -0.0f would fail although it equals zero.
    for (const Player_Slot& row : Player) EXPECT_EQ(std::memcmp(&row, &zero, sizeof zero), 0);
    EXPECT_EQ(Round_State, 0);
    EXPECT_EQ(Hit_Stop, 0);
    EXPECT_EQ(View_Width, 0.0f);
    for (const auto& latches : Button_Latch) EXPECT_EQ(latches[0] | latches[1], 0);
}

// The hit-effect block is three groups of parallel arrays in this order, and the drawing walks them so.
TEST(player_record, the_hit_effect_block_keeps_its_order)
{
    const std::size_t order[] = {
        offsetof(Hit_Spark_Block, Spark_Type),      offsetof(Hit_Spark_Block, Spark_Scale),
        offsetof(Hit_Spark_Block, Spark_Angle),     offsetof(Hit_Spark_Block, Spark_Pos),
        offsetof(Hit_Spark_Block, Particle_State),  offsetof(Hit_Spark_Block, Particle_Size),
        offsetof(Hit_Spark_Block, Particle_Speed),  offsetof(Hit_Spark_Block, Particle_Angle),
        offsetof(Hit_Spark_Block, Particle_Pos),    offsetof(Hit_Spark_Block, Hit_Flash_State),
        offsetof(Hit_Spark_Block, Hit_Flash_Scale), offsetof(Hit_Spark_Block, Hit_Flash_Speed),
        offsetof(Hit_Spark_Block, Hit_Flash_Angle), offsetof(Hit_Spark_Block, Hit_Flash_Pos),
    };
    // Comparing each offset with the one before it is enough to prove the whole order; the printed
    // index names the later field of a failing pair.
    for (std::size_t i = 1; i < std::size(order); ++i) EXPECT_LT(order[i - 1], order[i]) << i;
}

// The record runs in stretches by role; the stretches keep their order.
TEST(player_record, its_stretches_follow_in_record_order)
{
    const std::size_t order[] = {
        offsetof(Player_Slot, Action),        offsetof(Player_Slot, Air_Phase),
        offsetof(Player_Slot, Pos_X),         offsetof(Player_Slot, Char_No),
        offsetof(Player_Slot, Dir_History),   offsetof(Player_Slot, Motion_Pos),
        offsetof(Player_Slot, Hit_Spark),     offsetof(Player_Slot, Bar_Start),
        offsetof(Player_Slot, Command_Flags), offsetof(Player_Slot, Command_Timers),
        offsetof(Player_Slot, Escape_Latch),  offsetof(Player_Slot, Swing_State),
        offsetof(Player_Slot, Bone_Update),   offsetof(Player_Slot, Team_Order),
        offsetof(Player_Slot, Od_Connected),
    };
    for (std::size_t i = 1; i < std::size(order); ++i) EXPECT_LT(order[i - 1], order[i]) << i;
    // Dividing the byte size by the 4-byte word gives the element count: 72 bytes make 18 flags.
    EXPECT_EQ(sizeof(Player_Slot::Command_Flags) / 4, 18u);
    EXPECT_EQ(sizeof(Player_Slot::Command_Timers) / 4, 17u);
    EXPECT_EQ(sizeof(Player_Slot::Dir_History) / 4, 15u);
}

} // namespace

#include "record/shots.h"

static_assert(sizeof(Shot_Object) == 156, "the projectile record is 39 words");

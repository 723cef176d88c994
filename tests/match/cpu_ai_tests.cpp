/*
 * Checks the computer player by fixing the random draws it is about to make and then asking it for
 * one decision. Most situations are rows of a table: a setup changes the global fight state, a
 * seed is searched that yields the listed draws, Cpu_Command_Ai runs once for row 1, and a check
 * reads both slots. The order of the draws is therefore part of what is tested. Two further tests
 * call the function repeatedly, to measure how often each level decides and to show that it leaves
 * the shared random stream alone.
 */
#include "fight_fixture.h"

#include "shell/settings.h"

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using fight::Fight_Test;

constexpr int Easy = 0, Normal = 1, Hard = 2, Very_Hard = 3;

// Row 1 is the computer, a character with no attack records of its own, standing 3000 to the right of
// row 0: far enough that nothing but a walk decision draws. The opponent cannot be grabbed unless a
// case says so.
class Cpu_Test : public Fight_Test {
protected:
    // The base fixture runs first and its result is then adjusted, so the values below must stay
    // after that call.
    void SetUp() override
    {
        Fight_Test::SetUp();
        // With the table empty, a case that fills in one record has exactly one special move for
        // the computer to consider.
        for (Attack_Data_Record& r : Attack_Data[1]) r = Attack_Data_Record{};
        std::memset(Bone_World, 0, sizeof Bone_World);
        for (int row = 0; row < 2; ++row) {
            // These globals outlive a decision. A leftover walk or count would make the next case
            // continue it instead of choosing.
            Cpu_Wait[row] = Cpu_Tick[row] = Walk_State[row] = Walk_Dir[row] = 0;
            Player[row].Char_No = Player[row].Table_Char = 1;
            Player[row].Air_Jumps = 1;
        }
        Cpu_Flag[0] = 0;
        Cpu_Flag[1] = 1;
        Game_Mode = 0;
        Hit_Stop = 0;
        Player[0].Pos_X = 0.0f;
        Player[1].Pos_X = 3000.0f;
        Player[0].No_Grab = 1;
        // Must be read before the next line overwrites the setting, since TearDown puts it back
        // for the tests that follow.
        Saved_Difficulty = Difficulty;
        Difficulty = Very_Hard;
    }
    void TearDown() override
    {
        Difficulty = Saved_Difficulty;
        Fight_Test::TearDown();
    }

private:
    int Saved_Difficulty = 0;
};

// Stands for one call of Rand_N. Both bounds are inclusive, and low 0 with high n - 1 accepts
// whatever comes but still uses up the draw.
struct Draw {
    int n, low, high; // Rand_N(n) lands in low..high
};

// Seeds Rand_N so that its next draws land as listed, the order in which the computer is to make them.
void Pin_Draws(const std::vector<Draw>& draws)
{
    // The tighter the ranges, the longer the search. A 4 in 3000 draw after a 61 in 100 one needs
    // about 1230 seeds on average, far below the limit.
    for (unsigned seed = 1; seed < 5000000; ++seed) {
        Seed_Rand(seed);
        bool fits = true;
        for (const Draw& d : draws) {
            const int v = Rand_N(d.n);
            if (v < d.low || v > d.high) {
                fits = false;
                break;
            }
        }
        if (fits) {
            // The trial itself has used up the draws, so the generator has to go back to the start
            // of the sequence.
            Seed_Rand(seed);
            return;
        }
    }
    // FAIL returns from this helper only. The test is marked as failed but its body goes on with
    // an unsuitable seed.
    FAIL() << "no seed gives these draws";
}

// The pacing counter at which the next call of an easier level decides.
void Decide_Now()
{
    // Reads Difficulty, so the level must be set before this is called. The count starts at 0,
    // which makes 25 the 26th call on EASY and 3 the fourth on NORMAL.
    Cpu_Tick[1] = Difficulty == Easy ? 25 : Difficulty == Normal ? 3 : 0;
}

// Fits only while row 1 plays character 1, as SetUp leaves it. Cases that give it another
// character do not use this.
Attack_Data_Record& Row_1(int action) { return Attack_Data[1][action - Attack_Row_Base]; }

// Leaves 40 between the two ends of the bar, little enough for a burst to be considered.
void Low_Life() { Player[1].Bar_End = Player[1].Bar_Start + 40.0f; }

// Row 1 in a hit reaction, locked as the reactions lock it.
void Hurt(int action)
{
    Player_Slot& p = Player[1];
    p.Action = action;
    p.Attack_Flag = p.Cancel_Lock = p.Action_Lock = 1;
}

// Row 0 stands at x 0, so row 1's position is the distance itself.
void Close(float distance) { Player[1].Pos_X = distance; }

struct Cpu_Case {
    const char* name;
    int difficulty;
    // Runs after the level is set and before the seed is chosen.
    std::function<void()> setup;
    std::vector<Draw> draws;
    // In the table this is 1 after an air recovery or a stock cancel, in power mode and after two
    // air hits. The other cases give 0, even where a burst, a throw or an attack has begun.
    int result;
    // The first argument is the computer's slot, the second its opponent's.
    std::function<void(const Player_Slot& r, const Player_Slot& o)> check;
};

// googletest finds this by argument lookup, so it has to stay in the namespace of Cpu_Case.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Cpu_Case& c, std::ostream* os) { *os << c.name; }

class cpu_choice : public Cpu_Test, public ::testing::WithParamInterface<Cpu_Case> {};

TEST_P(cpu_choice, follows_the_rules_and_the_draws)
{
    const Cpu_Case& c = GetParam();
    // Comes before the setup because Decide_Now depends on it.
    Difficulty = c.difficulty;
    c.setup();
    // Comes last before the decision, so that nothing else can take a draw from the pinned
    // sequence.
    Pin_Draws(c.draws);
    EXPECT_EQ(Cpu_Command_Ai(1), c.result);
    c.check(Player[1], Player[0]);
}

// Many "no_" cases repeat the draws of a case that acts and change one condition. The draw would
// have allowed the action, so the condition alone must prevent it. When a rule gains or loses a
// draw, the lists of the cases that pass through it have to follow.
const Cpu_Case Cpu_Cases[] = {
    // Recovery, burst and stock cancel come before the pacing: EASY does them on any call.
    {"air_recovery_into_a_jump", Easy, [] { Player[1].Action = J_DAM; Player[0].Combo_Hits = 5; },
     {{3, 2, 2}}, 1,
     [](const Player_Slot& r, const Player_Slot& o) {
         EXPECT_EQ(r.Action, JUMP);
         EXPECT_EQ(r.Air_Phase, 3);
         EXPECT_EQ(r.Pos_Y, 250.0f);
         EXPECT_EQ(r.Vert_Speed, 50.0f);
         EXPECT_EQ(r.Invuln_Timer, 10);
         EXPECT_EQ(r.Air_Jumps, 1);
         EXPECT_EQ(r.Air_Dashes, 1);
         // The opponent had counted 5 hits; a recovery ends that combo.
         EXPECT_EQ(o.Combo_Hits, 0);
         for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(Button_Latch[kind][1], 1);
     }},
    {"no_recovery_while_launched", Very_Hard,
     [] {
         Player[1].Action = J_DAM;
         // The action is the one that recovers in the case before, so the stun alone keeps the
         // computer from acting.
         Player[1].Air_Stun = 1;
     },
     {}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, J_DAM); }},
    {"burst_out_of_a_hit", Hard,
     [] {
         // Everything a burst needs is present here: HARD, a hit reaction, two stocks, low life
         // and a draw of 96 or more. The cases after it each take one of these away.
         Close(800.0f);
         Hurt(DAM);
         Player[1].Stocks = 2;
         Low_Life();
     },
     {{100, 96, 99}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, BURST);
         // A burst costs both stocks, which is why one stock is not enough two cases further on.
         EXPECT_EQ(r.Stocks, 0);
         EXPECT_EQ(r.Burst_Flag, 1);
         EXPECT_EQ(Button_Latch[0][1], 0);
         EXPECT_EQ(Button_Latch[3][1], 1);
     }},
    {"no_burst_below_hard", Normal,
     [] {
         Close(800.0f);
         Hurt(DAM);
         Player[1].Stocks = 2;
         Low_Life();
     },
     {{100, 96, 99}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, DAM); }},
    {"no_burst_with_one_stock", Hard,
     [] {
         Close(800.0f);
         Hurt(S_DAM);
         Player[1].Stocks = 1;
         Low_Life();
     },
     {{100, 96, 99}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, S_DAM); }},
    {"no_burst_on_a_draw_of_95", Hard,
     [] {
         Close(800.0f);
         Hurt(DAM);
         Player[1].Stocks = 2;
         Low_Life();
     },
     {{100, 95, 95}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, DAM); }},
    {"no_burst_with_life_left", Hard,
     [] {
         Close(800.0f);
         Hurt(DAM);
         Player[1].Stocks = 2;
     },
     {{100, 96, 99}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, DAM); }},
    {"stock_cancel_after_a_contact", Hard,
     [] {
         Player[1].Action = S_ATT_2;
         // Stands for an attack that has made contact. With a stock in hand and a draw above 60,
         // the attack can then be broken off.
         Player[1].Hit_State = 4;
         Player[1].Stocks = 1;
     },
     {{100, 61, 99}}, 1,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, STAND);
         EXPECT_EQ(r.Stocks, 0);
         EXPECT_EQ(r.Stock_Cancel_Used, 1);
         EXPECT_EQ(r.Stock_Cancel_Timer, 5);
         EXPECT_EQ(Hit_Stop, 6);
     }},
    {"stock_cancel_in_training_costs_nothing", Hard,
     [] {
         // Training mode performs the same cancel but leaves the stock in place.
         Game_Mode = 2;
         Player[1].Action = SP_3;
         Player[1].Hit_State = 4;
         Player[1].Stocks = 1;
     },
     {{100, 61, 99}}, 1,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, STAND);
         EXPECT_EQ(r.Stocks, 1);
     }},
    {"stock_cancel_in_the_air_jumps_on", Normal,
     [] {
         Player[1].Action = J_ATT_3;
         Player[1].Hit_State = 4;
         Player[1].Stocks = 1;
         // In the air the cancel cannot end in STAND. It goes to JUMP with a fresh upward speed
         // and a slide toward row 0.
         Player[1].Air_Phase = 11;
     },
     {{100, 61, 99}}, 1,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, JUMP);
         EXPECT_EQ(r.Air_Phase, 1); // facing -x
         EXPECT_EQ(r.Vert_Speed, 62.5f);
         EXPECT_EQ(r.Slide_State, 2);
         EXPECT_EQ(r.Slide_Dir, -1);
         EXPECT_EQ(r.Slide_Speed, 57.0f);
     }},
    {"no_stock_cancel_at_easy", Easy,
     [] {
         // The state and the draw are those of the successful cancel, so only the level withholds
         // it.
         Player[1].Action = S_ATT_2;
         Player[1].Hit_State = 4;
         Player[1].Stocks = 1;
     },
     {{100, 61, 99}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, S_ATT_2);
         EXPECT_EQ(r.Stocks, 1);
     }},
    {"no_stock_cancel_of_a_gauge_move", Hard,
     [] {
         // A gauge move is left to finish although contact, stock and draw would all allow the
         // cancel.
         Player[1].Action = O_D_1;
         Player[1].Hit_State = 4;
         Player[1].Stocks = 1;
     },
     {{100, 61, 99}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Stocks, 1); }},
    {"hop_away_from_a_fallen_opponent", Hard,
     [] {
         Close(400.0f);
         // A fallen opponent this close is answered without any draw, hence the empty list.
         Player[0].Action = DOWN;
     },
     {}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, BACK_DASH);
         EXPECT_EQ(r.Vert_Speed, 66.0f);
         EXPECT_EQ(r.Air_Phase, 4);
     }},
    {"power_mode_decides_nothing_more", Very_Hard, [] { Player[1].Power_Mode = 1; }, {}, 1,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(Cpu_Tick[1], 0);
         // A walk decision, even a pause, would set this to 1. Still 0, it shows that the call
         // returned before reaching that point.
         EXPECT_EQ(Walk_State[1], 0);
         EXPECT_EQ(r.Action, STAND);
     }},
    {"hit_twice_in_the_air_decides_nothing_more", Very_Hard, [] { Player[1].Air_Hits = 2; }, {}, 1,
     [](const Player_Slot&, const Player_Slot&) { EXPECT_EQ(Walk_State[1], 0); }},
    // The throw: close range without an attack, no random jump, then one chance in ten.
    {"throw_at_very_hard", Very_Hard,
     [] {
         // The draws in order: the one of 50 may be anything, 0 to 60 of 100 means no attack, 10
         // or more of 300 means no jump, and 0 to 9 of 100 is the throw.
         Close(300.0f);
         Player[0].No_Grab = 0;
     },
     {{50, 0, 49}, {100, 0, 60}, {300, 10, 299}, {100, 0, 9}}, 0,
     [](const Player_Slot& r, const Player_Slot& o) {
         EXPECT_EQ(r.Action, SLOW);
         // The thrower is moved from 300 to a distance of 400 from row 0.
         EXPECT_EQ(r.Pos_X, 400.0f);
         EXPECT_EQ(r.Cmd_Lock, 1);
         EXPECT_EQ(o.Cmd_Lock, 1);
         // With this set, Melee_Contact also passes over the victim.
         EXPECT_EQ(o.Throw_Lock, 1);
         EXPECT_EQ(o.Action, STAND);
         EXPECT_EQ(r.Escape_Window, 7);
         EXPECT_EQ(r.Throw_Mult, 1.0f);
         EXPECT_EQ(Hit_Stop, 12);
     }},
    {"throw_of_an_avoiding_opponent_counts_more", Very_Hard,
     [] {
         Close(300.0f);
         Player[0].No_Grab = 0;
         Player[0].Action = AVOID;
     },
     {{50, 0, 49}, {100, 0, 60}, {300, 10, 299}, {100, 0, 9}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, SLOW);
         EXPECT_FLOAT_EQ(r.Throw_Mult, 1.9f);
     }},
    {"throw_at_normal", Normal,
     [] {
         // NORMAL makes no draw of 50 but has a gate of 10 before the throw: 7 to 9 pass, and the
         // next case shows 6 failing.
         Decide_Now();
         Close(300.0f);
         Player[0].No_Grab = 0;
     },
     {{100, 0, 60}, {300, 10, 299}, {10, 7, 9}, {100, 0, 9}}, 0,
     [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, SLOW); }},
    {"no_throw_at_normal_on_a_gate_draw_of_6", Normal,
     [] {
         Decide_Now();
         Close(300.0f);
         Player[0].No_Grab = 0;
     },
     {{100, 0, 60}, {300, 10, 299}, {10, 6, 6}, {100, 0, 9}}, 0,
     [](const Player_Slot& r, const Player_Slot&) { EXPECT_NE(r.Action, SLOW); }},
    {"no_throw_at_easy", Easy,
     [] {
         Decide_Now();
         Close(300.0f);
         Player[0].No_Grab = 0;
     },
     {{100, 0, 60}, {300, 10, 299}, {100, 0, 9}, {100, 0, 9}}, 0,
     [](const Player_Slot& r, const Player_Slot&) { EXPECT_NE(r.Action, SLOW); }},
    {"no_throw_of_a_guarding_opponent", Very_Hard,
     [] {
         Close(300.0f);
         Player[0].No_Grab = 0;
         Player[0].Action = GD;
     },
     {{50, 0, 49}, {100, 0, 60}, {300, 10, 299}, {100, 0, 9}}, 0,
     [](const Player_Slot& r, const Player_Slot& o) {
         EXPECT_NE(r.Action, SLOW);
         // A refused throw must not leave the opponent locked.
         EXPECT_EQ(o.Cmd_Lock, 0);
     }},
    {"no_throw_of_one_getting_up", Very_Hard,
     [] {
         Close(300.0f);
         Player[0].No_Grab = 0;
         Player[0].Action = BLEND;
         // BLEND alone does not tell what the fighter is doing; the end mode does. Here 10 is
         // getting up, and in other cases 12 leads to a jump, 14 to a stand and 15 to a walk.
         Player[0].Blend_End_Mode = 10;
     },
     {{50, 0, 49}, {100, 0, 60}, {300, 10, 299}, {100, 0, 9}}, 0,
     [](const Player_Slot& r, const Player_Slot&) { EXPECT_NE(r.Action, SLOW); }},
    {"no_throw_from_a_crouch", Very_Hard,
     [] {
         Close(300.0f);
         Player[0].No_Grab = 0;
         Player[1].Air_Phase = -1;
     },
     {{50, 0, 49}, {100, 0, 60}, {300, 10, 299}, {100, 0, 9}}, 0,
     [](const Player_Slot& r, const Player_Slot&) { EXPECT_NE(r.Action, SLOW); }},
    {"no_throw_out_of_reach", Very_Hard,
     [] {
         Close(450.0f);
         Player[0].No_Grab = 0;
     },
     {{50, 0, 49}, {100, 0, 60}, {300, 10, 299}, {100, 0, 9}}, 0,
     [](const Player_Slot& r, const Player_Slot&) { EXPECT_NE(r.Action, SLOW); }},
    {"character_43_throws_on_4_draws_in_3000", Very_Hard,
     [] {
         Close(300.0f);
         Player[0].No_Grab = 0;
         // For this character the general throw chance is replaced by 4 in 3000, about 0.13
         // percent, and the draws of 50 and 300 do not occur.
         Player[1].Char_No = Player[1].Table_Char = 43;
     },
     {{100, 0, 60}, {3000, 2996, 2999}}, 0,
     [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, SLOW); }},
    {"character_43_mostly_does_not_throw", Very_Hard,
     [] {
         Close(300.0f);
         Player[0].No_Grab = 0;
         Player[1].Char_No = Player[1].Table_Char = 43;
     },
     {{100, 0, 60}, {3000, 0, 2995}, {100, 0, 9}}, 0,
     [](const Player_Slot& r, const Player_Slot&) { EXPECT_NE(r.Action, SLOW); }},
    // Command grabs: character 0's SP_4 reaches 1000, character 14's SP_2 800, character 25's O_D_1 800.
    {"character_0_grab_at_very_hard", Very_Hard,
     [] {
         // A draw of 20 to 60 avoids both the jump, which takes less than 20, and the attacks,
         // which take more than 60. What remains is the grab, in reach at 800 of 1000.
         Close(800.0f);
         Player[1].Char_No = Player[1].Table_Char = 0;
     },
     {{100, 20, 60}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, SP_4);
         EXPECT_EQ(r.Hit_State, 1);
         EXPECT_EQ(r.Hit_Flags[5], 1);
         EXPECT_EQ(r.Attack_Flag, 1);
     }},
    {"character_0_grab_at_hard_on_a_gate_draw_of_4", Hard,
     [] {
         // HARD adds a gate of 10 that needs at least 4, where VERY HARD grabs without one.
         Close(800.0f);
         Player[1].Char_No = Player[1].Table_Char = 0;
     },
     {{100, 20, 60}, {10, 4, 4}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, SP_4); }},
    {"no_character_0_grab_at_hard_on_a_gate_draw_of_3", Hard,
     [] {
         Close(800.0f);
         Player[1].Char_No = Player[1].Table_Char = 0;
     },
     {{100, 20, 60}, {10, 3, 3}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_NE(r.Action, SP_4); }},
    {"no_character_0_grab_out_of_reach", Very_Hard,
     [] {
         Close(1100.0f);
         Player[1].Char_No = Player[1].Table_Char = 0;
     },
     {{100, 20, 60}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_NE(r.Action, SP_4); }},
    {"character_14_grab", Very_Hard,
     [] {
         Close(700.0f);
         Player[1].Char_No = Player[1].Table_Char = 14;
     },
     {{100, 20, 60}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, SP_2);
         EXPECT_EQ(r.Cancel_Lock, 1);
     }},
    {"character_25_grab_with_a_full_gauge", Very_Hard,
     [] {
         Close(700.0f);
         Player[1].Char_No = Player[1].Table_Char = 25;
         Player[1].Gauge = 100.0f;
     },
     {{100, 20, 60}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, O_D_1);
         EXPECT_EQ(r.Super_Flash, 1);
     }},
    {"no_character_25_grab_short_of_a_full_gauge", Very_Hard,
     [] {
         Close(700.0f);
         Player[1].Char_No = Player[1].Table_Char = 25;
         // Would round to 100, so the gauge has to be compared as it is, without rounding.
         Player[1].Gauge = 99.5f;
     },
     {{100, 20, 60}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_NE(r.Action, O_D_1); }},
    // Mid range: a draw above 60 tries the special moves, each candidate needing 7 of 10 (EASY 9).
    {"special_move_at_hard", Hard, [] { Close(1000.0f); Row_1(SP_1).Command = 1; }, {{100, 61, 99}, {10, 7, 7}}, 0,
     [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, SP_1); }},
    {"special_move_at_normal", Normal,
     [] {
         Decide_Now();
         Close(1000.0f);
         // A command makes the record a candidate. Its range and chance stay 0, which adds no
         // further condition at this distance.
         Row_1(SP_1).Command = 1;
     },
     {{100, 61, 99}, {10, 8, 8}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, SP_1); }},
    {"easy_wants_9_and_falls_back_on_a_normal", Easy,
     [] {
         Decide_Now();
         Close(1000.0f);
         Row_1(SP_1).Command = 1;
     },
     {{100, 61, 99}, {10, 8, 8}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         // The 8 that is enough on NORMAL fails here, but the decision to attack stands and a
         // normal attack takes the special move's place.
         EXPECT_EQ(r.Action, D_ATT_2);
         EXPECT_EQ(Button_Latch[1][1], 1);
     }},
    {"special_move_at_easy", Easy,
     [] {
         Decide_Now();
         Close(1000.0f);
         Row_1(SP_1).Command = 1;
     },
     {{100, 61, 99}, {10, 9, 9}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, SP_1); }},
    {"no_attack_on_a_draw_of_60_but_a_pause", Very_Hard, [] { Close(1000.0f); Row_1(SP_1).Command = 1; },
     {{100, 20, 60}, {3, 2, 2}, {30, 0, 29}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, BLEND);
         // The draw of 2 out of 3 chooses the pause; 0 and 1 would choose movement.
         EXPECT_EQ(r.Blend_End_Mode, 14);
     }},
    {"range_4_waits_for_an_opponent_in_the_air", Hard,
     [] {
         Close(1000.0f);
         Row_1(SP_1).Command = 1;
         Row_1(SP_1).Cpu_Range = 4;
     },
     {{100, 61, 99}, {10, 9, 9}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, D_ATT_2); }},
    {"range_4_against_an_opponent_in_the_air", Hard,
     [] {
         Close(1000.0f);
         Row_1(SP_1).Command = 1;
         Row_1(SP_1).Cpu_Range = 4;
         // The only difference from the case before, where the same record is passed over for
         // D_ATT_2.
         Player[0].Air_Phase = 2;
     },
     {{100, 61, 99}, {10, 9, 9}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, SP_1); }},
    {"range_3_passes_at_any_distance", Hard,
     [] {
         // Twice the distance of the other special move cases, to show that this range value
         // ignores it.
         Close(2000.0f);
         Row_1(SP_1).Command = 1;
         Row_1(SP_1).Cpu_Range = 3;
     },
     {{100, 61, 99}, {10, 9, 9}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, SP_1); }},
    {"range_2_never_passes", Hard,
     [] {
         Close(1000.0f);
         Row_1(SP_1).Command = 1;
         Row_1(SP_1).Cpu_Range = 2;
     },
     {{100, 61, 99}, {10, 9, 9}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, D_ATT_2); }},
    {"a_chance_record_needs_a_draw_of_0", Hard,
     [] {
         Close(1000.0f);
         Row_1(SP_1).Command = 1;
         // Adds a draw of 3 after the candidate has passed its own, and only 0 lets it through:
         // one chance in three.
         Row_1(SP_1).Cpu_Chance = 3;
     },
     {{100, 61, 99}, {10, 9, 9}, {3, 0, 0}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, SP_1); }},
    {"a_chance_record_skipped_on_other_draws", Hard,
     [] {
         Close(1000.0f);
         Row_1(SP_1).Command = 1;
         Row_1(SP_1).Cpu_Chance = 3;
     },
     {{100, 61, 99}, {10, 9, 9}, {3, 1, 2}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, D_ATT_2); }},
    {"a_mid_range_jump_on_a_draw_below_20", Hard, [] { Close(1000.0f); }, {{100, 0, 19}, {5, 4, 4}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, BLEND);
         EXPECT_EQ(r.Blend_End_Mode, 12);
         EXPECT_EQ(r.Air_Phase, 1);
     }},
    {"jump_over_character_22_sweep", Hard,
     [] {
         Close(500.0f);
         // The sweep is recognised by the opponent's character together with its action, so both
         // have to be set.
         Player[0].Char_No = 22;
         Player[0].Action = SP_7;
     },
     {{50, 0, 19}, {5, 3, 3}, {100, 0, 60}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, BLEND);
         EXPECT_EQ(r.Blend_End_Mode, 12);
         EXPECT_EQ(r.Air_Phase, 3);
         EXPECT_EQ(r.Vert_Speed, 50.0f);
         EXPECT_EQ(r.Air_Jumps, 0);
     }},
    {"close_range_light_attack", Hard, [] { Close(400.0f); }, {{50, 20, 49}, {100, 61, 99}, {3, 1, 2}}, 0,
     [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, D_ATT_1); }},
    {"air_dash_after_a_jump", Very_Hard,
     [] {
         Player[1].Action = JUMP;
         Player[1].Air_Phase = 2;
         Player[1].Pos_Y = 400.0f;
         // The dash is paid for from this count, which must be 0 afterwards. The draw allows it in
         // 5 of 30 cases.
         Player[1].Air_Dashes = 1;
     },
     {{30, 0, 4}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, J_DASH_ADV);
         EXPECT_EQ(r.Air_Phase, 6);
         EXPECT_EQ(r.Air_Dashes, 0);
         EXPECT_EQ(r.Vert_Speed, 80.0f);
         EXPECT_EQ(r.Dash_Ring_On, 1);
         EXPECT_EQ(r.Dash_Ring_Pos[1], 400.0f);
         EXPECT_EQ(r.Dash_Ring_Dir, -1.0f);
     }},
    {"air_dash_back_after_an_air_attack", Very_Hard,
     [] {
         Player[1].Action = J_ATT_2;
         // After an air attack the computer draws once more, and 0 out of 2 sends it backward.
         Player[1].Attack_Flag = 1;
         Player[1].Air_Phase = 2;
         Player[1].Pos_Y = 400.0f;
         Player[1].Air_Dashes = 1;
     },
     {{30, 0, 4}, {2, 0, 0}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, J_DASH_BACK);
         EXPECT_EQ(r.Air_Phase, 7);
     }},
    {"no_air_dash_after_an_air_attack_below_hard", Normal,
     [] {
         // State and draws equal those of the dash that works, so the level is what forbids it.
         Decide_Now();
         Player[1].Action = J_ATT_2;
         Player[1].Attack_Flag = 1;
         Player[1].Air_Phase = 2;
         Player[1].Pos_Y = 400.0f;
         Player[1].Air_Dashes = 1;
     },
     {{30, 0, 4}, {2, 0, 0}}, 0, [](const Player_Slot& r, const Player_Slot&) { EXPECT_EQ(r.Action, J_ATT_2); }},
    // Walking: far away a dash or a hop, closer a walk, or a pause.
    {"walk_toward_the_opponent", Very_Hard, [] { Close(800.0f); }, {{100, 20, 60}, {3, 0, 1}, {30, 5, 5}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, BLEND);
         EXPECT_EQ(r.Blend_End_Mode, 15);
         EXPECT_EQ(Walk_State[1], 1);
         EXPECT_EQ(Walk_Dir[1], -1);
         // The wait is 10 plus the draw, here 5. The pause case draws 29 and waits 39.
         EXPECT_EQ(Cpu_Wait[1], 15);
         // The first step of 20 is taken in the call that makes the decision.
         EXPECT_FLOAT_EQ(r.Pos_X, 780.0f);
     }},
    {"dash_from_far", Very_Hard, [] {}, {{3, 0, 1}, {30, 0, 29}, {3, 1, 2}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, DASH);
         // A dash covers 60 a call, three times a walking step.
         EXPECT_FLOAT_EQ(r.Pos_X, 2940.0f);
         EXPECT_EQ(Walk_State[1], 1);
     }},
    {"hop_from_far", Very_Hard, [] {}, {{3, 0, 1}, {30, 0, 29}, {3, 0, 0}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, BACK_DASH);
         EXPECT_EQ(r.Vert_Speed, 100.0f);
     }},
    {"character_43_does_not_hop_from_far", Very_Hard, [] { Player[1].Char_No = Player[1].Table_Char = 43; },
     {{3, 0, 1}, {30, 0, 29}, {3, 0, 0}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, STAND);
         // The draws are those of the hop. The walk is decided all the same, but the character
         // stays in STAND.
         EXPECT_EQ(Walk_State[1], 1);
     }},
    {"pause", Very_Hard, [] {}, {{3, 2, 2}, {30, 29, 29}}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, BLEND);
         EXPECT_EQ(r.Blend_End_Mode, 14);
         EXPECT_EQ(Cpu_Wait[1], 39);
         EXPECT_EQ(Walk_State[1], 1);
     }},
    {"a_walk_goes_on_at_easy_and_ends_in_a_stand", Easy,
     [] {
         Player[1].Action = WALK;
         Walk_State[1] = 1;
         Walk_Dir[1] = -1;
         // The last call of the wait: the step of 20 is still made, then the walk ends. EASY is
         // not due to decide here, so a walk in progress does not depend on the pacing.
         Cpu_Wait[1] = 1;
     },
     {}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_FLOAT_EQ(r.Pos_X, 2980.0f);
         EXPECT_EQ(r.Action, BLEND);
         EXPECT_EQ(r.Blend_End_Mode, 14);
         EXPECT_EQ(Walk_State[1], 0);
     }},
    {"a_dash_against_its_walk_direction_hops", Very_Hard,
     [] {
         Player[1].Action = DASH;
         Walk_State[1] = 1;
         // The dash runs toward row 0, at lower x, while the walk direction points away. The
         // conflict is settled by a hop, and the wait goes on counting.
         Walk_Dir[1] = 1;
         Cpu_Wait[1] = 5;
     },
     {}, 0,
     [](const Player_Slot& r, const Player_Slot&) {
         EXPECT_EQ(r.Action, BACK_DASH);
         EXPECT_EQ(r.Vert_Speed, 66.0f);
         EXPECT_EQ(Cpu_Wait[1], 4);
     }},
};

// googletest requires names that are unique and made of letters, digits and underscores. A
// repeated name or a space in the table stops the program before any test runs.
INSTANTIATE_TEST_SUITE_P(situations, cpu_choice, ::testing::ValuesIn(Cpu_Cases),
                         [](const ::testing::TestParamInfo<Cpu_Case>& info) { return std::string(info.param.name); });

TEST_F(Cpu_Test, easy_decides_once_in_26_calls_normal_once_in_4)
{
    const struct {
        int difficulty, deciding_call;
    } levels[] = {{Easy, 26}, {Normal, 4}, {Hard, 1}, {Very_Hard, 1}, {4, 1}};
    // The fixture is not set up again between levels, so whatever the previous decision changed is
    // put back by hand.
    for (const auto& level : levels) {
        Difficulty = level.difficulty;
        Cpu_Tick[1] = 0;
        Walk_State[1] = 0;
        Cpu_Wait[1] = 0;
        Player[1].Action = STAND;
        Player[1].Pos_X = 3000.0f;
        Player[1].Air_Phase = 0;
        Player[1].Cancel_Lock = Player[1].Action_Lock = 0;
        int call = 0;
        // The first walk decision marks the deciding call. The limit of 100 keeps the loop finite
        // if a level never decides.
        while (Walk_State[1] == 0 && call < 100) {
            Cpu_Command_Ai(1);
            ++call;
        }
        EXPECT_EQ(call, level.deciding_call) << level.difficulty;
    }
}

// The shared stream of a network match stays where it was, however much the computer draws.
TEST_F(Cpu_Test, the_computer_never_draws_from_the_shared_stream)
{
    Reset_Net_Rand();
    const int first = Net_Rand(1000);
    // Rewinds after taking the first value, so the same value must come out again at the end if
    // nothing has drawn in between. One stray draw could go unnoticed only when two values agree,
    // about once in 1000.
    Reset_Net_Rand();
    Close(400.0f);
    // Close and open to a throw, so the calls also pass through the branches that draw the most.
    Player[0].No_Grab = 0;
    Seed_Rand(7);
    for (int call = 0; call < 300; ++call) {
        Cpu_Command_Ai(1);
        // Undoes what the last decision did to both rows. Without this a throw or an attack would
        // lock row 1 and the remaining calls would hardly decide anything.
        Player[1].Cmd_Lock = Player[0].Cmd_Lock = 0;
        Player[1].Action = STAND;
        Player[1].Attack_Flag = Player[1].Cancel_Lock = Player[1].Action_Lock = Player[1].Hit_State = 0;
        Player[1].Air_Phase = 0;
    }
    EXPECT_EQ(Net_Rand(1000), first);
}

} // namespace

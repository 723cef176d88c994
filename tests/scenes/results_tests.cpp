// The results scene: who won, the win quote by winner, variant and pair, the fade and the input that
// waits for it, the winner's pose, and the play time.
#include "scene_fixtures.h"

#include "match/match.h"
#include "scenes/scenes.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace scene_test;

namespace {

// Every test starts from the same point: scripted input with no key held, a match of three rounds,
// no computer win, the fade at its full 255 and scene 11. A test sets only what it varies on top
// of that.
class Results : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset_Fight();
        Input_Scripted = 1;
        std::memset(Script_Input, 0, sizeof Script_Input);
        Rounds = 3;
        Cpu_Won = 0;
        // With the fade at 255 a press does not count yet, so a test that wants its first press
        // read sets this to 0 itself.
        Result_Fade = 255;
        Scene_No = 11;
    }
    void TearDown() override
    {
        Input_Scripted = 0;
        std::memset(Script_Input, 0, sizeof Script_Input);
        // Also frees any motion set or model a test loaded, so nothing loaded here reaches the
        // next test.
        Reset_Fight();
    }
    // The quote shown when `winner` (row 0) beats `loser` (row 1).
    static std::string Quote(int winner, int loser, int winner_colour = 0, int loser_colour = 0, int variant = 0)
    {
        Player[0].Char_No = winner;
        Player[0].Variant = winner_colour;
        Player[0].Win_Pose_Variant = variant;
        Player[1].Char_No = loser;
        Player[1].Variant = loser_colour;
        // The winner is passed as row 0. The slots keep these values after the call, which is
        // harmless as the next call writes the same five fields again.
        return Build_Win_Quotes(0);
    }
    // Finds the expected text by its full key. All five columns must be equal, so -1 here matches
    // only a row that holds -1; it is not a wildcard. The loser comes first, the reverse of Quote.
    static std::string Pair(int loser, int winner, int loser_colour = -1, int both_0 = 0, int variant = -1)
    {
        for (const Pair_Quote& q : Pair_Quotes)
            if (q.Loser == loser && q.Winner == winner && q.Loser_Colour == loser_colour &&
                q.Both_Colour_0 == both_0 && q.Winner_Variant == variant)
                return q.Text;
        // Marks the test as failed but lets it go on: the ASSERT macros return without a value, so
        // they cannot be used in a function that returns a string.
        ADD_FAILURE() << "no pair quote " << loser << " -> " << winner;
        return {};
    }
    static std::string Variant(int winner, int variant)
    {
        for (const Variant_Quote& q : Variant_Quotes)
            if (q.Winner == winner && q.Variant == variant) return q.Text;
        ADD_FAILURE() << "no variant quote " << winner << " " << variant;
        return {};
    }
};

TEST_F(Results, EveryQuoteFitsItsSlotWhole)
{
    // A failed ASSERT leaves only this lambda, so a null text is never passed to strlen and the
    // remaining quotes are still checked.
    const auto fits = [](const char* text) {
        ASSERT_NE(text, nullptr);
        EXPECT_GT(std::strlen(text), 0u);
        // One byte of the slot is kept for the terminating zero, which strlen does not count.
        EXPECT_LE(std::strlen(text), std::size_t(Win_Quote_Size - 1)) << text;
    };
    for (const char* q : Default_Quote) fits(q);
    for (const Variant_Quote& q : Variant_Quotes) fits(q.Text);
    for (const Pair_Quote& q : Pair_Quotes) fits(q.Text);
    // Shown whole: the slot holds every byte of the longest quote.
    for (const Pair_Quote& q : Pair_Quotes) {
        Player[0].Char_No = q.Winner;
        Player[1].Char_No = q.Loser;
        Player[0].Variant = Player[1].Variant = 0;
        Player[0].Win_Pose_Variant = 0;
        Build_Win_Quotes(0);
        // Reads the slot for the winner's character number, not the returned pointer, so it checks
        // what the build left in the table.
        EXPECT_LE(std::strlen(Win_Quote_Table[q.Winner]), std::size_t(Win_Quote_Size - 1));
    }
}

TEST_F(Results, TheQuotesAreCountedAsTheScreenNamesThem)
{
    int pairs_by_loser[Char_Count] = {};
    for (const Pair_Quote& q : Pair_Quotes) {
        // The bounds are asserted before the loser is used as an index, so a bad row ends the test
        // instead of writing outside the array.
        ASSERT_GE(q.Loser, 0);
        ASSERT_LT(q.Loser, Char_Count);
        ASSERT_GE(q.Winner, 0);
        ASSERT_LT(q.Winner, Char_Count);
        ++pairs_by_loser[q.Loser];
    }
    EXPECT_EQ(pairs_by_loser[12], 7);
    EXPECT_EQ(pairs_by_loser[27], 11); // ten winners, one of them with a second quote
    EXPECT_EQ(pairs_by_loser[32], 5);
    EXPECT_EQ(pairs_by_loser[35], 0);
}

// The first five numbers are the match handed to Quote, and the source says which table the answer
// must come from.
struct Quote_Case {
    const char* name;
    int winner, loser, winner_colour, loser_colour, variant;
    enum { Default, By_Variant, By_Pair } source;
    // The key of the expected pair row, read only for By_Pair. It can differ from the match
    // itself: 27 over 32 in colour 1 expects the row keyed Colour_0_Or_1.
    int pair_colour, pair_both_0, pair_variant;
};

// The cases fix the precedence: a matching pair beats a variant quote, which beats the default.
// With variant 1, 27 over 3 shows its variant quote, but 27 over 10 shows the pair's. A pair row
// whose colour condition fails falls through: 25 over 20 in colour 2 gets the default.
TEST_F(Results, TheQuoteIsChosenByWinnerVariantAndPair)
{
    const Quote_Case cases[] = {
        {"a winner's own quote", 1, 3, 0, 0, 0, Quote_Case::Default, -1, 0, -1},
        {"a variant the character has no quote for", 1, 3, 0, 0, 1, Quote_Case::Default, -1, 0, -1},
        {"28 after SP_6", 28, 3, 0, 0, 1, Quote_Case::By_Variant, -1, 0, -1},
        {"28 after SP_4", 28, 3, 0, 0, 2, Quote_Case::By_Variant, -1, 0, -1},
        {"22's second variant only", 22, 4, 0, 0, 1, Quote_Case::Default, -1, 0, -1},
        {"27 low on life", 27, 3, 0, 0, 1, Quote_Case::By_Variant, -1, 0, -1},
        {"27 low on life, a pair follows", 27, 10, 0, 0, 1, Quote_Case::By_Pair, -1, 0, -1},
        {"a pair", 10, 0, 0, 0, 0, Quote_Case::By_Pair, -1, 0, -1},
        {"the pair goes by loser and winner, not the reverse", 0, 10, 0, 0, 0, Quote_Case::By_Pair, -1, 0, -1},
        {"a mirror match", 22, 22, 0, 1, 0, Quote_Case::By_Pair, -1, 0, -1},
        {"25 over 20 in colour 1", 25, 20, 0, 1, 0, Quote_Case::By_Pair, 1, 0, -1},
        {"25 over 20 in another colour", 25, 20, 0, 2, 0, Quote_Case::Default, -1, 0, -1},
        {"27 over 32 in colour 0", 27, 32, 0, 0, 0, Quote_Case::By_Pair, Colour_0_Or_1, 0, -1},
        {"27 over 32 in colour 1", 27, 32, 0, 1, 0, Quote_Case::By_Pair, Colour_0_Or_1, 0, -1},
        {"27 over 32 in colour 2", 27, 32, 0, 2, 0, Quote_Case::By_Pair, 2, 0, -1},
        {"39 over 32, both colour 0", 39, 32, 0, 0, 0, Quote_Case::By_Pair, -1, 1, -1},
        {"39 over 32, the winner in colour 1", 39, 32, 1, 0, 0, Quote_Case::Default, -1, 0, -1},
        {"32 over 39, both colour 0", 32, 39, 0, 0, 0, Quote_Case::By_Pair, -1, 1, -1},
        {"32 over 39, the loser in colour 2", 32, 39, 0, 2, 0, Quote_Case::Default, -1, 0, -1},
        {"32 over 27", 32, 27, 0, 0, 0, Quote_Case::By_Pair, -1, 0, -1},
        {"32 over 27 with its variant", 32, 27, 0, 0, 1, Quote_Case::By_Pair, -1, 0, 1},
        {"12 over 10, variant then pair", 12, 10, 0, 0, 1, Quote_Case::By_Pair, -1, 0, -1},
        {"12 with its variant, no pair", 12, 3, 0, 0, 1, Quote_Case::By_Variant, -1, 0, -1},
        {"35 wins", 35, 0, 0, 0, 0, Quote_Case::Default, -1, 0, -1},
    };
    for (const Quote_Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown = Quote(c.winner, c.loser, c.winner_colour, c.loser_colour, c.variant);
        switch (c.source) {
        case Quote_Case::Default: EXPECT_EQ(shown, Default_Quote[c.winner]); break;
        // The expected text is looked up by key rather than spelled out, so rewording a quote in
        // the tables does not break the test.
        case Quote_Case::By_Variant: EXPECT_EQ(shown, Variant(c.winner, c.variant)); break;
        case Quote_Case::By_Pair:
            EXPECT_EQ(shown, Pair(c.loser, c.winner, c.pair_colour, c.pair_both_0, c.pair_variant));
            break;
        }
    }
}

TEST_F(Results, TheSecondPlayerWinningTwoPlayerPlayShowsItsOwnQuote)
{
    Player[0].Char_No = 10;
    Player[1].Char_No = 0;
    Player[1].Rounds_Won = 2;
    Player[0].Rounds_Won = 1;
    EXPECT_EQ(Result_Winner(), 1);
    // Row 1 holds character 0 and wins, so the key is loser 10, winner 0. Using row 0 as the
    // winner would give the quote for the opposite result.
    EXPECT_EQ(std::string(Build_Win_Quotes(Result_Winner())), Pair(10, 0));
}

struct Winner_Case {
    int cpu, cpu_won, rounds, wins0, wins1, winner;
};

// In each case the winner is the row with more rounds won, and with a computer row Cpu_Won agrees
// with that. Two wins settle a match of three (2 to 1 gives row 0) but not one of five (2 to 3
// gives row 1).
TEST_F(Results, TheWinnerRow)
{
    const Winner_Case cases[] = {
        {1, 1, 3, 0, 2, 1}, {1, 0, 3, 2, 0, 0}, {0, 0, 3, 2, 1, 0}, {0, 0, 3, 1, 2, 1},
        {0, 0, 1, 0, 1, 1}, {0, 0, 5, 2, 3, 1}, {0, 0, 5, 3, 2, 0},
    };
    for (const Winner_Case& c : cases) {
        Cpu_Flag[1] = c.cpu;
        Cpu_Won = c.cpu_won;
        Rounds = c.rounds;
        Player[0].Rounds_Won = c.wins0;
        Player[1].Rounds_Won = c.wins1;
        // Prints the inputs run together on failure: the first case reads 11302.
        EXPECT_EQ(Result_Winner(), c.winner) << c.cpu << c.cpu_won << c.rounds << c.wins0 << c.wins1;
    }
}

TEST_F(Results, InputWaitsForTheFadeToEnd)
{
    Cpu_Flag[1] = 1;
    // Down for the first call and then for each odd one, so the scene sees many fresh presses
    // during the fade and must ignore them all.
    Script_Input[0].Key[4] = 1;
    int frames = 0;
    // The limit of 100 makes a scene that never leaves fail the count below instead of hanging the
    // run.
    while (Scene_No == 11 && frames < 100) {
        Scene_Result();
        ++frames;
        // A press must be new: release it every other frame.
        Script_Input[0].Key[4] = frames % 2 == 0;
    }
    // 255 falls by 10 a frame to 0 after 26 frames; the 27th reads the button (held again on odd frames).
    EXPECT_EQ(frames, 27);
    // Cpu_Won is 0 from the set-up, so the player goes on to scene 6; a computer win leads to
    // scene 8 instead.
    EXPECT_EQ(Scene_No, 6);
    EXPECT_EQ(Result_Fade, 0);
}

TEST_F(Results, TheComputersWinLeadsToTheContinueScreenWithItsWaitAtZero)
{
    Cpu_Flag[1] = 1;
    Cpu_Won = 1;
    // Starts above zero so that the check at the end proves the scene resets it on the way out.
    Continue_Wait = 31;
    Result_Fade = 0;
    Script_Input[0].Key[4] = 1;
    Scene_Result();
    EXPECT_EQ(Scene_No, 8);
    EXPECT_EQ(Continue_Wait, 0);
}

// No pack is loaded, so row 0 has no win motion to blend into. The pose state goes from 1 straight
// to 3 in one call, where a winner with a motion stops at 2 first.
TEST_F(Results, AWinnerWithoutAWinMotionStandsWithItsPoseDoneAtOnce)
{
    Player[0].Rounds_Won = 2;
    Player[0].Action = DAM;
    Player[0].Win_Pose_State = 1;
    Scene_Result();
    EXPECT_EQ(Player[0].Action, STAND);
    EXPECT_EQ(Player[0].Win_Pose_State, 3);
    EXPECT_EQ(Round_State, 2);
    EXPECT_EQ(Player[0].Pos_X, -500);
    EXPECT_EQ(Player[0].Pos_Z, 1000);
    EXPECT_EQ(Player[0].Facing, 1);
}

TEST_F(Results, TheWinnerBlendsIntoItsWinMotionOnTheFirstFrame)
{
    // Must come before the load, which looks for the character folders in this directory.
    Fight_Folder dir;
    dir.Link(5, Base); // a character whose actions play a win pose, so the pack carries its motion
    Player[0].Char_No = 5;
    Player[1].Char_No = 5;
    ASSERT_EQ(Load_Char_Pack(0), 1);
    // Checks that the motion is really there; without it the scene would take the standing path
    // and the checks below would fail for the wrong reason.
    ASSERT_TRUE(Motion_Table[0] && Motion_Table[0][WIN_0].Loaded == 1);
    Cpu_Flag[1] = 1;
    Player[0].Super_Flash = Player[0].Power_Mode = 1;
    Scene_Result();
    EXPECT_EQ(Player[0].Win_Pose_State, 2);
    EXPECT_EQ(Player[0].Blend_End_Mode, 8);
    EXPECT_EQ(Player[0].Super_Flash + Player[0].Power_Mode, 0);
    EXPECT_EQ(Player[0].Invuln_Flag, 1);
    EXPECT_EQ(Player[0].Table_Char, 5);
    // The blend runs on into a win motion on later frames.
    for (int frame = 0; frame < 200 && Player[0].Action == BLEND; ++frame) Scene_Result();
    // Either win motion will do. An action still at BLEND after 200 frames fails here.
    EXPECT_TRUE(Player[0].Action == WIN_0 || Player[0].Action == WIN_1) << Player[0].Action;
}

TEST_F(Results, TheGlowOfCharacters30And37PulsesBetweenZeroAndOne)
{
    Player[0].Char_No = 30;
    Player[1].Char_No = 5;
    float highest = 0;
    bool fell = false;
    for (int frame = 0; frame < 220; ++frame) {
        Scene_Result();
        highest = std::max(highest, Pulse[0]);
        // Direction 1 is the way down. Asking for less than half as well shows a real fall, not
        // just the turn at the top.
        if (Pulse_Dir[0] == 1 && Pulse[0] < 0.5f) fell = true;
    }
    // Fails both if the pulse never reaches the top and if it overshoots 1.
    EXPECT_FLOAT_EQ(highest, 1.0f);
    EXPECT_TRUE(fell);
    // Row 1 holds character 5, which has no glow, so its pulse must stay at rest.
    EXPECT_EQ(Pulse[1], 0);
}

struct Play_Time_Case {
    const char* name;
    std::int64_t start, ko;
    int h, m, s;
};

// The time is the difference in whole seconds, split up: 1090 - 1000 = 90 gives 0:01:30, and 10861
// gives 3:01:01. A knock-out before the start, 400 - 500, gives zero rather than a negative time.
TEST_F(Results, ThePlayTimeRunsFromTheFightsStartToItsKnockOut)
{
    const Play_Time_Case cases[] = {
        {"a minute and a half", 1000, 1090, 0, 1, 30},
        {"over an hour", 0, 3 * 3600 + 61, 3, 1, 1},
        // 23:59:50 to 00:00:20 the next day.
        {"across midnight", 86400 - 10, 86400 + 20, 0, 0, 30},
        {"a clock set back", 500, 400, 0, 0, 0},
    };
    for (const Play_Time_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fight_Start_Time.epoch_seconds = c.start;
        Ko_Time.epoch_seconds = c.ko;
        const Play_Time t = Match_Play_Time();
        EXPECT_EQ(t.Hours, c.h);
        EXPECT_EQ(t.Minutes, c.m);
        EXPECT_EQ(t.Seconds, c.s);
    }
}

} // namespace

// Whole matches of characters 1, 2 and 7 against every other character, both rows played by the
// computer, through the frame function on the default pack. Row 0 also enters each of its character's
// own moves in turn whenever it stands free, as a player entering their commands would: every move is
// played inside the fight, the match is decided, no row stays in one of its own actions, and a second
// run of the same match from the same state (in a child process) gives the same records frame by frame.
// The sanitizer build plays a spread of each character's opponents, once each: the replay runs the
// same code again, and the matches run the same fight code over and over.
#include "characters/characters.h"
#include "match/input_internal.h"
#include "match/match.h"
#include "movedata/movedata.h"
#include "scenes/scene_fixtures.h"
#include "support/sanitized_build.h"

#include "host/gfx/recording.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using scene_test::Base;
using scene_test::Fight_Folder;

// A hash of both rows' records and the projectile banks, frame by frame.
std::uint64_t Fight_Hash()
{
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    mix(&Player[0], sizeof(Player_Slot) * 2);
    mix(Shot_Pool, sizeof Shot_Pool);
    return h;
}

bool Read_All(int fd, void* data, std::size_t size)
{
    auto* bytes = static_cast<unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The moves a player of characters 34, 39, 40 and 41 enters (34's SP_6 comes from its SP_5).
std::vector<int> Movers_And_Aim_Moves(int character)
{
    switch (character) {
    case 34: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_7, SP_8, O_D_1, O_D_2};
    case 39: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SP_7, SP_8, SP_9, O_D_1};
    case 40: return {SP_1, SP_2, SP_3, SP_4, O_D_1};
    default: return {SP_1, SP_2, SP_3, SP_4, SP_5, O_D_1, O_D_2};
    }
}

// The moves a player of characters 10, 11, 12 and 13 enters.
std::vector<int> Input_Strikers_Moves(int character)
{
    switch (character) {
    case 11: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SP_7, O_D_1, O_D_2};
    case 12: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SP_7, SP_8, SP_9, O_D_1};
    case 13: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SP_7, O_D_1};
    default: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SP_7, SP_8, O_D_1, O_D_2, O_D_3};
    }
}

// The moves a player of characters 27 and 32 enters. Character 27's beam (O_D_6) needs the row's life
// below 72 and is left out; 32's SP_13 comes only from SP_10's follow-on in power mode.
std::vector<int> Power_And_Rush_Moves(int character)
{
    if (character == 27)
        return {SP_1,  SP_2,  SP_3,  SP_4,  SP_5,  SP_6,  SP_7,  SP_8,  SP_9,  O_D_1, O_D_3, SP_10, SP_11,
                SP_12, SP_13, SP_14, SP_15, SP_16, SP_17, SP_19, SP_20, O_D_4, O_D_5, SP_10};
    return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SP_7, SP_8, SP_9, SP_10, SP_11, SP_12, O_D_1, O_D_2};
}

// The stance character 27 must be in for a move: 0, 1, or -1 for either.
int Stance_27(int move)
{
    switch (move) {
    case SP_1: case SP_2: case SP_3: case SP_5: case SP_7: case SP_8: case SP_9: case O_D_3: case O_D_6: return 0;
    default: return (move >= SP_11 && move <= SP_20) || move == O_D_4 || move == O_D_5 ? 1 : -1;
    }
}

// The moves a player of characters 21, 22, 24 and 25 enters (21's dive comes from its long jumps).
std::vector<int> Grabs_II_Moves(int character)
{
    switch (character) {
    case 22: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SP_7, SP_8, O_D_1, O_D_2};
    case 24: return {SP_1, SP_2, SP_3, O_D_1};
    case 25: return {SP_1, SP_2, SP_3, O_D_1};
    default: return {SP_1, SP_2, SP_4, SP_5, SP_6, SP_7};
    }
}

// The moves a player of characters 3, 4, 6, 8 and 9 enters (3's SP_11 and SP_12 come from its SP_6
// to SP_8).
std::vector<int> Projectiles_I_Moves(int character)
{
    switch (character) {
    case 3: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SP_7, SP_8, SP_10, O_D_1, O_D_2};
    case 4: return {SP_1, SP_2, SP_3, SP_4, O_D_1};
    case 6: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SP_7, O_D_1, O_D_2};
    case 8: return {SP_1, SP_2, SP_3, SP_4, SP_5, O_D_1, O_D_2};
    case 9: return {SP_1, SP_2, SP_3, SP_4, SP_5, O_D_1};
    default: return {SP_1, SP_2, O_D_1};
    }
}

// The moves a player of characters 29, 30, 36, 37, 43 and 44 enters.
std::vector<int> Time_Stop_Beams_Homing_Ammunition_Moves(int character)
{
    switch (character) {
    case 36: return {SP_1, SP_2, SP_3, SP_4, O_D_1};
    case 37: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, O_D_1};
    case 43: return {SP_1, SP_2};
    // The jumps and the gauge move before the blasts: the computer repeats every blast, and three
    // blasts a move can decide a match before the list comes round to them.
    case 44: return {SP_5, SP_6, O_D_1, SP_1, SP_2, SP_3, SP_4};
    default: return {SP_1, SP_2, O_D_1};
    }
}

// The moves a player of characters 31, 33, 38 and 42 enters (SP_3 of 31 has no command but is entered all the same;
// 38's SP_6 has an empty move table row).
std::vector<int> Engine_Hooks_Moves(int character)
{
    switch (character) {
    case 33: return {SP_1, SP_2, O_D_1};
    case 42: return {SP_1, SP_2, SP_3, SP_4, SP_5, O_D_1};
    case 38: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_7, SP_8, SP_9, SP_10, SP_11, SP_12, SP_13, SP_14, O_D_1};
    default: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SP_7, O_D_1};
    }
}

class Whole_Match : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void SetUp() override
    {
        // The attack records and motion timings, as start-up fills them.
        Init_Attack_Data();
        scene_test::Reset_Fight();
        Dx_Device.Sprite = std::make_unique<host::sprite>(*Dx_Device.Device);
        Install_Frame_Calls();
        Input_Scripted = 1;
        std::memset(Script_Input, 0, sizeof Script_Input);
        Net_Mode = 0;
        Pause_State = 1;
        Reset_Flag = 0;
        Rounds = 3;
        Skill_Count = 3;
        Difficulty = 3;
        Game_Mode = 0;
    }
    void TearDown() override
    {
        Input_Scripted = 0;
        Cpu_Flag[0] = Cpu_Flag[1] = 0;
        Frame_Calls = Frame_Functions{};
        Dx_Device.Sprite.reset();
    }

    // The match on the same seed twice, the second in a child process, compared frame by frame.
    void Play_And_Replay();

    // How far past the walls a row in a throw (held, or locked by a grab) may be: the walls do not hold
    // a throw, and a swing carries its victim about the thrower at arm's length (character 14's, 1000).
    static constexpr float Throw_Reach = 1000.0f;

    // Loads both rows as the versus screen does and sets the fight up.
    static void Set_Up_Fight(int left, int right, unsigned seed = 7)
    {
        scene_test::Reset_Fight();
        Player[0].Char_No = left;
        Player[1].Char_No = right;
        Player[1].Variant = left == right ? 1 : 0;
        for (int row = 0; row < 2; ++row) {
            Player[row].Pack_Ok = 1;
            ASSERT_EQ(Load_Char_Pack(row), 1);
            Init_Char_Motion(row);
        }
        Game_Mode = 0;
        Cpu_Flag[0] = Cpu_Flag[1] = 1;
        Seed_Rand(seed);
        Reset_Net_Rand();
        Scene_No = 2;
        Game_Frame();
        ASSERT_EQ(Scene_No.load(), 3);
    }

    // The moves a player of the character enters (the lunge comes from the stance).
    static std::vector<int> Own_Moves(int character)
    {
        switch (character) {
        case 1: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SP_7, O_D_1};
        case 2: return {SP_1, SP_2, SP_3, SP_4, O_D_1};
        case 0: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, O_D_1};
        case 5: return {SP_1, SP_2, SP_3, O_D_1};
        case 14: return {SP_1, SP_2, SP_4, SP_5, O_D_1};
        case 20: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SP_7, SP_8, O_D_1, O_D_2};
        case 21: case 22: case 24: case 25: return Grabs_II_Moves(character);
        case 23: return {SP_1, SP_5, SP_9, SP_10, SP_11, O_D_1};
        case 26: return {SP_1, SP_2, SP_3, SP_4, SP_5, O_D_1};
        case 28: return {SP_1, SP_2, SP_3, SP_4, SP_6, O_D_1, O_D_2};
        case 34: case 39: case 40: case 41: return Movers_And_Aim_Moves(character);
        case 10: case 11: case 12: case 13: return Input_Strikers_Moves(character);
        case 27: case 32: return Power_And_Rush_Moves(character);
        case 15: return {SP_1, SP_2, SP_3, SP_4, SP_5, O_D_1};
        case 16: return {SP_1, O_D_1, O_D_2};
        case 17: case 18: return {SP_1, SP_2, SP_3, SP_4, O_D_1};
        case 19: return {SP_1, SP_2, SP_3, SP_4, SP_5, SP_6, SP_7, O_D_1, O_D_2};
        case 3: case 4: case 6: case 8: case 9: return Projectiles_I_Moves(character);
        case 31: case 33: case 38: case 42: return Engine_Hooks_Moves(character);
        case 29: case 30: case 36: case 37: case 43: case 44: return Time_Stop_Beams_Homing_Ammunition_Moves(character);
        default: return {SP_1, SP_2, O_D_1};
        }
    }

    // Whenever row 0 stands free in a running round and its opponent is not halted, it enters its next
    // own move; a gauge move is given the full gauge it needs, and a move made only in the air is
    // entered from a jump.
    static void Enter_Move(const std::vector<int>& moves, std::size_t& next, std::vector<int>& started)
    {
        Player_Slot& p = Player[0];
        if (Round_State != 0 || p.Cmd_Lock != 0) return;
        // While a time stop halts the opponent the computer plays on its own: a time stop entered
        // again at once would keep the opponent halted, out of reach in the air, for ever.
        if (Player[1].Halted > 0) return;
        const int move = moves[next % moves.size()];
        const bool on_ground = p.Action == STAND || p.Action == WALK;
        if (Attack_Row(p.Char_No, move).Posture == 1) {
            if (on_ground) Jump(0);
            if (p.Action != JUMP || p.Air_Phase <= 0) return;
        } else if (!on_ground) {
            return;
        }
        if (move >= O_D_1) p.Gauge = 100;
        // Character 27 changes stance first when the move belongs to the other one (the computer changes
        // it too).
        if (p.Char_No == 27 && Stance_27(move) >= 0 && p.Form != Stance_27(move)) {
            if (on_ground) Start_Action(0, SP_10, 3);
            return;
        }
        if (Start_Action(0, move, 2) == 1) {
            started.push_back(move);
            ++next;
        }
    }

    // Plays until the match is decided; the hashes of every frame.
    static std::vector<std::uint64_t> Play_Match(int character)
    {
        const std::vector<int> moves = Own_Moves(character);
        std::size_t next = 0;
        std::vector<int> started;
        constexpr int Frame_Limit = 150000;
        constexpr int Stuck_Frames = 1500;
        std::vector<std::uint64_t> hashes;
        int same[2] = {0, 0}, last[2] = {-1, -1};
        for (int frame = 0; frame < Frame_Limit && Scene_No == 3; ++frame) {
            Enter_Move(moves, next, started);
            Game_Frame();
            hashes.push_back(Fight_Hash());
            for (int row = 0; row < 2; ++row) {
                const Player_Slot& p = Player[row];
                const int a = p.Action;
                const bool own = a == WIN_0 || a == WIN_1 || (a >= SP_1 && a <= O_D_8);
                same[row] = own && a == last[row] ? same[row] + 1 : 0;
                last[row] = a;
                EXPECT_LT(same[row], Stuck_Frames) << "row " << row << " stuck in " << a << " at " << frame;
                if (same[row] >= Stuck_Frames) return hashes;
                EXPECT_TRUE(std::isfinite(p.Pos_X) && std::isfinite(p.Pos_Y) && std::isfinite(p.Motion_Pos));
                const bool in_throw = p.Held == 1 || p.Cmd_Lock == 1;
                const float wall = 4000.0f + (in_throw ? Throw_Reach : 0.0f);
                EXPECT_GE(p.Pos_X, -wall);
                EXPECT_LE(p.Pos_X, wall);
            }
        }
        EXPECT_NE(Scene_No.load(), 3) << "character " << character << ": the match was not decided";
        for (int move : moves)
            EXPECT_NE(std::find(started.begin(), started.end(), move), started.end()) << "never played " << move;
        return hashes;
    }
};

void Whole_Match::Play_And_Replay()
{
    const auto [character, opponent] = GetParam();
    Fight_Folder dir;
    dir.Link(character, Base);
    // A mirror match puts the second row in the first colour variant.
    dir.Link(opponent, opponent == character ? scene_test::Colour_1 : Base);
    if (sanitized_build::On) {
        Set_Up_Fight(character, opponent);
        Play_Match(character);
        return;
    }
    // The same match from the same state in a child process; it sends its hashes back.
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(channel[0]);
        Set_Up_Fight(character, opponent);
        const std::vector<std::uint64_t> hashes = Play_Match(character);
        const std::size_t count = hashes.size();
        bool sent = write(channel[1], &count, sizeof count) == static_cast<ssize_t>(sizeof count);
        for (std::size_t i = 0; sent && i < count; ++i)
            sent = write(channel[1], &hashes[i], sizeof hashes[i]) == static_cast<ssize_t>(sizeof hashes[i]);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    std::vector<std::uint64_t> replay;
    std::size_t count = 0;
    if (Read_All(channel[0], &count, sizeof count)) {
        replay.resize(count);
        for (std::uint64_t& h : replay)
            if (!Read_All(channel[0], &h, sizeof h)) break;
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Set_Up_Fight(character, opponent);
    const std::vector<std::uint64_t> hashes = Play_Match(character);
    ASSERT_EQ(hashes.size(), replay.size());
    for (std::size_t i = 0; i < hashes.size(); ++i) ASSERT_EQ(hashes[i], replay[i]) << "frame " << i;
}

TEST_P(Whole_Match, is_decided_with_no_action_stuck_and_replays_alike)
{
    Play_And_Replay();
}

// Every opponent for each character; in the sanitizer build a spread of them, each character's
// spread starting elsewhere so that the characters together meet many different opponents.
constexpr int Sanitized_Opponents = 5;

std::vector<std::tuple<int, int>> Pairings()
{
    std::vector<std::tuple<int, int>> out;
    const int characters[] = {1, 2, 7};
    for (int k = 0; k < int(std::size(characters)); ++k)
        for (int o : sanitized_build::Spread(Char_Count, Sanitized_Opponents, 4 * k))
            out.emplace_back(characters[k], o);
    return out;
}

std::string Match_Name(const ::testing::TestParamInfo<std::tuple<int, int>>& info)
{
    return "c" + std::to_string(std::get<0>(info.param)) + "_vs_" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Characters, Whole_Match, ::testing::ValuesIn(Pairings()), Match_Name);

// Each other character with its own moves meets a striker (1), a shooter (7), a grappler (0, or 14 for
// 0 itself) and one of its own group; the sanitizer build plays two of the four, from a different
// place for each row of a group.
struct Match_Row {
    int character;
    int against[4];
};

const Match_Row Grab_I_Rows[] = {{0, {1, 7, 14, 5}}, {5, {1, 7, 0, 14}}, {14, {1, 7, 0, 5}}};
const Match_Row Movers_I_Rows[] = {{23, {1, 7, 0, 26}}, {26, {1, 7, 0, 28}}, {28, {1, 7, 0, 23}}, {20, {1, 7, 0, 28}}};
const Match_Row Movers_And_Aim_Rows[] = {
    {41, {1, 7, 0, 40}}, {40, {1, 7, 0, 41}}, {34, {1, 7, 0, 40}}, {39, {1, 7, 0, 34}}};
const Match_Row Input_Strikers_Rows[] = {
    {10, {1, 7, 0, 11}}, {11, {1, 7, 0, 10}}, {12, {1, 7, 0, 13}}, {13, {1, 7, 0, 12}}};
const Match_Row Grabs_II_Rows[] = {{21, {1, 7, 0, 22}}, {22, {1, 7, 0, 21}}, {24, {1, 7, 0, 25}}, {25, {1, 7, 0, 24}}};
const Match_Row Power_And_Rush_Rows[] = {{27, {1, 7, 0, 32}}, {32, {1, 7, 0, 27}}};
const Match_Row Mixed_II_Rows[] = {
    {15, {1, 7, 0, 16}}, {16, {1, 7, 0, 17}}, {17, {1, 7, 0, 18}}, {18, {1, 7, 0, 19}}, {19, {1, 7, 0, 15}}};
const Match_Row Projectiles_I_Rows[] = {
    {3, {1, 7, 0, 4}}, {4, {1, 7, 0, 3}}, {6, {1, 7, 0, 4}}, {8, {1, 7, 0, 6}}, {9, {1, 7, 0, 8}}};
const Match_Row Engine_Hooks_Rows[] = {
    {31, {1, 7, 0, 33}}, {33, {1, 7, 0, 31}}, {38, {1, 7, 0, 33}}, {42, {1, 7, 0, 38}}};
const Match_Row Time_Stop_Beams_Homing_Ammunition_Rows[] = {{29, {1, 7, 0, 30}}, {30, {1, 7, 0, 29}},
                                                             {36, {1, 7, 0, 30}}, {37, {1, 7, 0, 36}},
                                                             {43, {1, 7, 0, 37}}, {44, {1, 7, 0, 43}}};

const std::span<const Match_Row> Groups[] = {Grab_I_Rows,   Movers_I_Rows,       Movers_And_Aim_Rows,
                                             Input_Strikers_Rows, Grabs_II_Rows, Power_And_Rush_Rows,
                                             Mixed_II_Rows, Projectiles_I_Rows,  Engine_Hooks_Rows,
                                             Time_Stop_Beams_Homing_Ammunition_Rows};

std::vector<std::tuple<int, int>> Pairings_Of(std::span<const Match_Row> rows)
{
    std::vector<std::tuple<int, int>> out;
    for (int k = 0; k < int(rows.size()); ++k)
        for (int o : sanitized_build::Spread(4, 2, k)) out.emplace_back(rows[k].character, rows[k].against[o]);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Grab_I, Whole_Match, ::testing::ValuesIn(Pairings_Of(Grab_I_Rows)), Match_Name);
INSTANTIATE_TEST_SUITE_P(Movers_I, Whole_Match, ::testing::ValuesIn(Pairings_Of(Movers_I_Rows)), Match_Name);
INSTANTIATE_TEST_SUITE_P(Movers_And_Aim, Whole_Match, ::testing::ValuesIn(Pairings_Of(Movers_And_Aim_Rows)),
                         Match_Name);
INSTANTIATE_TEST_SUITE_P(Input_Strikers, Whole_Match, ::testing::ValuesIn(Pairings_Of(Input_Strikers_Rows)),
                         Match_Name);
INSTANTIATE_TEST_SUITE_P(Grabs_II, Whole_Match, ::testing::ValuesIn(Pairings_Of(Grabs_II_Rows)), Match_Name);
INSTANTIATE_TEST_SUITE_P(Power_And_Rush, Whole_Match, ::testing::ValuesIn(Pairings_Of(Power_And_Rush_Rows)),
                         Match_Name);
INSTANTIATE_TEST_SUITE_P(Mixed_II, Whole_Match, ::testing::ValuesIn(Pairings_Of(Mixed_II_Rows)), Match_Name);
INSTANTIATE_TEST_SUITE_P(Projectiles_I, Whole_Match, ::testing::ValuesIn(Pairings_Of(Projectiles_I_Rows)),
                         Match_Name);
INSTANTIATE_TEST_SUITE_P(Engine_Hooks, Whole_Match, ::testing::ValuesIn(Pairings_Of(Engine_Hooks_Rows)),
                         Match_Name);
INSTANTIATE_TEST_SUITE_P(Time_Stop_Beams_Homing_Ammunition, Whole_Match,
                         ::testing::ValuesIn(Pairings_Of(Time_Stop_Beams_Homing_Ammunition_Rows)), Match_Name);

// The computer alone plays the character in row 0, with the move tables filled as start-up fills them,
// against each of its opponents: every match is decided with no action stuck and no row beyond the
// walls (both rows of a throw may be past them by a swing's radius while it runs, and the victim is flung
// from there), and every move that the move data lets the computer choose (a command, and a range the computer can
// meet) is entered in these matches.
class Computer_Moves : public Whole_Match {};

bool Computer_Chooses(int character, int action)
{
    const Attack_Data_Record& r = Attack_Row(character, action);
    return r.Command != 0 && (r.Cpu_Range == 0 || r.Cpu_Range == 3 || r.Cpu_Range == 4);
}

// The opponents of a character's computer matches are those of its whole matches, and the seeds they
// are played on: every opponent on the first seed, and on the later ones only while a move the computer
// may choose has not been entered (a gauge move that waits for a full gauge, or one the computer takes
// only now and then).
std::vector<int> Computer_Opponents(int character)
{
    // 15 to 19, 29 to 44 meet two grapplers, 14 and 5.
    if ((character >= 15 && character <= 19) || character >= 29) return {1, 7, 14, 5};
    for (const std::span<const Match_Row> group : Groups)
        for (const Match_Row& row : group)
            if (row.character == character) return {std::begin(row.against), std::end(row.against)};
    return {1, 7, 0, 14};
}

std::vector<unsigned> Computer_Seeds(int character)
{
    if (character >= 10 && character <= 13) return {7, 8, 9};
    return {7};
}

TEST_P(Computer_Moves, are_decided_and_enter_every_move_the_move_data_offers)
{
    const int character = std::get<0>(GetParam());
    std::vector<int> wanted;
    for (int a = SP_1; a <= O_D_8; ++a)
        if (Computer_Chooses(character, a)) wanted.push_back(a);
    ASSERT_FALSE(wanted.empty());
    std::vector<int> entered;
    const auto all_entered = [&] {
        for (int a : wanted)
            if (std::find(entered.begin(), entered.end(), a) == entered.end()) return false;
        return true;
    };
    const std::vector<int> opponents = Computer_Opponents(character);
    const std::vector<unsigned> seeds = Computer_Seeds(character);
    // Every opponent in both builds: whether a rare move comes up depends on how many matches are
    // played, so the sanitizer build cannot play fewer here.
    for (std::size_t k = 0; k < seeds.size(); ++k) {
        for (std::size_t i = 0; i < opponents.size(); ++i) {
            if (k > 0 && all_entered()) break;
            const int opponent = opponents[i];
            Fight_Folder dir;
            dir.Link(character, Base);
            dir.Link(opponent, Base);
            Set_Up_Fight(character, opponent, seeds[k]);
            int same[2] = {0, 0}, last[2] = {Player[0].Action, Player[1].Action};
            for (int frame = 0; frame < 60000 && Scene_No == 3; ++frame) {
                Game_Frame();
                for (int row = 0; row < 2; ++row) {
                    const Player_Slot& p = Player[row];
                    const int a = p.Action;
                    if (row == 0 && a != last[0] && std::find(entered.begin(), entered.end(), a) == entered.end())
                        entered.push_back(a);
                    const bool own = a == WIN_0 || a == WIN_1 || (a >= SP_1 && a <= O_D_8);
                    same[row] = own && a == last[row] ? same[row] + 1 : 0;
                    last[row] = a;
                    ASSERT_LT(same[row], 1500) << "vs " << opponent << ": row " << row << " stuck in " << a;
                    const float reach = p.Held == 1 || p.Cmd_Lock == 1 ? 5000.0f : 4000.0f;
                    ASSERT_TRUE(std::isfinite(p.Pos_X) && std::isfinite(p.Pos_Y));
                    ASSERT_LE(std::fabs(p.Pos_X), reach) << "vs " << opponent << ": row " << row << " in " << a;
                }
            }
            EXPECT_NE(Scene_No.load(), 3) << "vs " << opponent << ": the match was not decided";
        }
    }
    for (int a : wanted)
        EXPECT_NE(std::find(entered.begin(), entered.end(), a), entered.end()) << "never entered " << a;
}

std::string Character_Name(const ::testing::TestParamInfo<std::tuple<int, int>>& info)
{
    return "c" + std::to_string(std::get<0>(info.param));
}

// The characters whose computer enters every move its move data offers it within these matches. The
// others' rarer moves (a one-in-ten chance, a gauge move late in the computer's order) come up only now
// and then in four matches and were counted over longer fightsim runs.
INSTANTIATE_TEST_SUITE_P(Grab_I, Computer_Moves, ::testing::Combine(::testing::Values(0, 5, 14), ::testing::Values(0)),
                         Character_Name);
INSTANTIATE_TEST_SUITE_P(Input_Strikers, Computer_Moves,
                         ::testing::Combine(::testing::Values(10, 11, 12, 13), ::testing::Values(0)), Character_Name);
INSTANTIATE_TEST_SUITE_P(Mixed_II, Computer_Moves,
                         ::testing::Combine(::testing::Values(15, 16, 17, 18, 19), ::testing::Values(0)),
                         Character_Name);
INSTANTIATE_TEST_SUITE_P(Grabs_II, Computer_Moves, ::testing::Combine(::testing::Values(21, 24, 25), ::testing::Values(0)),
                         Character_Name);
INSTANTIATE_TEST_SUITE_P(Engine_Hooks, Computer_Moves,
                         ::testing::Combine(::testing::Values(31, 33, 38, 42), ::testing::Values(0)), Character_Name);
INSTANTIATE_TEST_SUITE_P(Time_Stop_Beams_Homing_Ammunition, Computer_Moves,
                         ::testing::Combine(::testing::Values(29, 30, 36, 37, 43, 44), ::testing::Values(0)),
                         Character_Name);

} // namespace

// The fight set-up: the stage cycle and lighting, the match counters, the music and character 36's moves.
#include "scene_fixtures.h"

#include "platform/platform.h"
#include "content/content.h"
#include "match/match.h"
#include "scenes/scenes.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

using namespace scene_test;

namespace {

namespace fs = std::filesystem;

// Scene code works on global variables, so the fixture resets the fight before and after each test
// and then fixes stage 5, difficulty 1, three rounds and no fog. A test states just the globals it
// changes, calls Init_Battle or Set_Stage_Light, and reads the same globals back.
class Fight_Setup : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset_Fight();
        // The start value matters to the cycle tests: the first Init_Battle steps from 5 to 4.
        Stage_No = 5;
        Difficulty = 1;
        Rounds = 3;
        Fog_On = 0;
    }
    void TearDown() override
    {
        Reset_Fight();
        Dx_Sound_Release();
    }
};

TEST_F(Fight_Setup, TheStagesComeRoundInTheirCycleFromStageFourAfterStartUp)
{
    // Init_Battle advances Stage_No itself, so the calls chain: 5 to 4, 7, 3, 2, 8, 5. The seventh
    // call gives 4 again and closes the loop of six.
    const int expected[] = {4, 7, 3, 2, 8, 5, 4};
    for (int stage : expected) {
        Init_Battle();
        EXPECT_EQ(Stage_No, stage);
    }
    // Stages 0, 1 and 6 have no successor in the cycle, so the set-up must leave them as they are.
    for (int other : {0, 1, 6}) {
        Stage_No = other;
        Init_Battle();
        EXPECT_EQ(Stage_No, other);
    }
}

TEST_F(Fight_Setup, TheFrameTableRunsTheSetUpForSceneTwo)
{
    // Calling through the table must have the same effect as a direct call: from the fixture's
    // stage 5 the stage becomes 4.
    Install_Frame_Calls();
    ASSERT_NE(Frame_Calls.Init_Battle, nullptr);
    Frame_Calls.Init_Battle();
    EXPECT_EQ(Stage_No, 4);
}

// Expected results for one stage. Diffuse can't be computed from light by one common factor: 255
// goes with 1.0 on stage 8, but 200 goes with 1.0 on stage 3, so both are listed.
struct Light_Case {
    int stage;
    float light[3];
    float diffuse[3];
    std::uint32_t ambient;
    float clear[3];
};

TEST_F(Fight_Setup, EachStageSetsItsLightAmbientAndClearColour)
{
    const Light_Case cases[] = {
        {2, {105, 105, 105}, {0.9f, 0.9f, 0.9f}, 0xFFFF0808, {255, 255, 255}},
        {3, {200, 50, 50}, {1.0f, 0.5f, 0.5f}, 0xFFFF6F6F, {200, 50, 50}},
        {4, {245, 245, 245}, {0.95f, 0.95f, 0.95f}, 0xFF090909, {0, 191, 255}},
        {5, {125, 125, 125}, {0.4f, 0.4f, 0.4f}, 0xFF878787, {255, 255, 255}},
        {7, {100, 100, 100}, {0.62f, 0.62f, 0.62f}, 0xFF898989, {185, 255, 255}},
        {8, {255, 128, 64}, {1.0f, 0.5f, 0.25f}, 0xFFF9F9F9, {255, 128, 64}},
    };
    auto& device = *Dx_Device.Device;
    for (const Light_Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        Stage_No = c.stage;
        // Alpha gets a recognisable value first, because Set_Stage_Light may write red, green and
        // blue but has to leave alpha alone.
        Dir_Light.diffuse.a = 0.25f;
        Set_Stage_Light();
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(Stage_Color[c.stage][k], c.light[k]);
            EXPECT_EQ(Clear_Color[k], c.clear[k]);
        }
        EXPECT_EQ(Dir_Light.diffuse.r, c.diffuse[0]);
        EXPECT_EQ(Dir_Light.diffuse.g, c.diffuse[1]);
        EXPECT_EQ(Dir_Light.diffuse.b, c.diffuse[2]);
        EXPECT_EQ(Dir_Light.diffuse.a, 0.25f);
        // Reads the light back from the device, which shows that the change went further than the
        // Dir_Light global.
        EXPECT_EQ(device.get_light(0).diffuse.g, c.diffuse[1]);
        EXPECT_EQ(device.get_render_state(host::gfx::render_state::ambient), c.ambient);
    }
}

TEST_F(Fight_Setup, TheStagesNotFoughtOnTakeOnlyTheirClearColour)
{
    const float clear[3][3] = {{0, 0, 0}, {0, 0, 100}, {150, 150, 150}};
    const int stages[3] = {0, 1, 6};
    // Stage 8 leaves known lighting behind. The later calls must keep its diffuse red and its
    // ambient 0xFFF9F9F9, while the clear colour changes.
    Stage_No = 8;
    Set_Stage_Light();
    const host::gfx::color diffuse = Dir_Light.diffuse;
    for (int i = 0; i < 3; ++i) {
        Stage_No = stages[i];
        Set_Stage_Light();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Clear_Color[k], clear[i][k]);
        EXPECT_EQ(Dir_Light.diffuse.r, diffuse.r);
        EXPECT_EQ(Stage_Color[stages[i]][0], 0.0f);
    }
    EXPECT_EQ(Dx_Device.Device->get_render_state(host::gfx::render_state::ambient), 0xFFF9F9F9u);
}

TEST_F(Fight_Setup, WithFogOnlyLightZeroStaysOn)
{
    auto& device = *Dx_Device.Device;
    // With ten lights switched on beforehand, a light found off later was switched off by
    // Set_Stage_Light. Light 5 still being on without fog shows that fog makes the difference.
    for (int light = 0; light < 10; ++light) device.light_enable(light, true);
    Stage_No = 4;
    Fog_On = 0;
    Set_Stage_Light();
    EXPECT_TRUE(device.light_enabled(5));
    Fog_On = 1;
    Set_Stage_Light();
    EXPECT_TRUE(device.light_enabled(0));
    for (int light = 1; light < 10; ++light) EXPECT_FALSE(device.light_enabled(light)) << light;
}

TEST_F(Fight_Setup, AFightStartsAtRoundOneWithTheMatchCountersCleared)
{
    // Values left over from an earlier match; without them the zero checks below would pass even
    // if Init_Battle cleared nothing.
    for (int row = 0; row < 2; ++row) {
        Player[row].Rounds_Won = 2;
        Player[row].Gauge = 80;
        Player[row].Best_Combo = 12;
        Player[row].Cpu_Move_Flag = 1;
        Keep_Life[row] = 1;
    }
    Round_Count = 4;
    Camera_Jolt = 1;
    Stage_Once_Done = 1;
    // Taken before the call and compared again afterwards, so the stored start time is bracketed
    // without assuming how long the set-up takes.
    const std::time_t before = std::time(nullptr);
    EXPECT_EQ(Init_Battle(), 1);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(Player[row].Rounds_Won, 0);
        EXPECT_EQ(Player[row].Gauge, 0.0f);
        EXPECT_EQ(Player[row].Best_Combo, 0);
        EXPECT_EQ(Player[row].Cpu_Move_Flag, 0);
        EXPECT_EQ(Keep_Life[row], 0);
        // Keep_Life was cleared before the rows were set up: the bars are full.
        EXPECT_EQ(Player[row].Bar_End, row == 0 ? 41.0f : 649.0f);
    }
    EXPECT_EQ(Round_Count, 1);
    EXPECT_EQ(Round_State, -1);
    EXPECT_EQ(Camera_Jolt, 0);
    EXPECT_EQ(Stage_Once_Done, 0);
    EXPECT_EQ(Rounds, 3);
    EXPECT_GE(Fight_Start_Time.epoch_seconds, before);
    EXPECT_LE(Fight_Start_Time.epoch_seconds, std::time(nullptr));
    // The broken-down fields must agree with the stored epoch second in local time. tm_year counts
    // from 1900, hence the addition.
    std::tm local{};
    const std::time_t at = Fight_Start_Time.epoch_seconds;
    localtime_r(&at, &local);
    EXPECT_EQ(Fight_Start_Time.hour, local.tm_hour);
    EXPECT_EQ(Fight_Start_Time.minute, local.tm_min);
    EXPECT_EQ(Fight_Start_Time.day, local.tm_mday);
    EXPECT_EQ(Fight_Start_Time.year, local.tm_year + 1900);
}

TEST_F(Fight_Setup, ATeamFightIsPlayedOverFiveRounds)
{
    Fight_Folder dir;
    dir.Link(0, Base);
    Team_Flag = 1;
    // One round differs from both the fixture's 3 and the expected 5, so the team flag has to
    // override the chosen number.
    Rounds = 1;
    Init_Battle();
    EXPECT_EQ(Rounds, 5);
    EXPECT_EQ(Motion_Table[0][STAND].Loaded, 1);
}

// ---- Character 36 ----

struct Difficulty_Case {
    int difficulty;
    int box[4];
    float damage, chip;
    int break_shots;
    float od_damage, od_chip;
};

TEST_F(Fight_Setup, CharacterThirtySixsMovesFollowTheDifficultyAtEveryFight)
{
    const Difficulty_Case normal = {0, {700, 350, 400, 350}, 20, 2, 0, 15, 2};
    const Difficulty_Case hard = {0, {800, 450, 500, 350}, 30, 3, 1, 20, 3};
    // Levels 0 to 2 expect the normal values, 3 and 4 the hard ones. The final step from 4 back to
    // 2 shows that the values are rewritten at each set-up and don't stay hard.
    for (int difficulty : {0, 1, 2, 3, 4, 2}) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty));
        Difficulty = difficulty;
        // Blanks the three records so that old values can't satisfy the checks. Rows are stored
        // relative to Attack_Row_Base, so it is subtracted from the move number.
        for (int a = SP_1; a <= SP_3; ++a) Attack_Data[36][a - Attack_Row_Base] = Attack_Data_Record{};
        Init_Battle();
        const Difficulty_Case& c = difficulty >= 3 ? hard : normal;
        for (int button = 0; button < 3; ++button) {
            const Attack_Data_Record& r = Attack_Data[36][SP_1 + button - Attack_Row_Base];
            EXPECT_EQ(r.Open_1, 0.9f);
            EXPECT_EQ(r.Close_1, 1.0f);
            EXPECT_EQ(r.Command, 13);
            // Of the fields checked here, Button alone differs between the three records.
            EXPECT_EQ(r.Button, button);
            EXPECT_EQ(r.Posture, 2);
            EXPECT_EQ(r.Cpu_Range, 0);
            EXPECT_EQ(r.Hit_Stop_Ms, 100);
            EXPECT_EQ(r.Knock, 1.6f);
            EXPECT_EQ(r.Guard_1, 2);
            EXPECT_EQ(r.Launch, 1);
            EXPECT_EQ(r.Bone_On_1, 1);
            EXPECT_EQ(r.Bone_1, 0);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(r.Box_1[k], c.box[k]);
            EXPECT_EQ(r.Damage, c.damage);
            EXPECT_EQ(r.Chip, c.chip);
            EXPECT_EQ(r.Break_Shots, c.break_shots);
        }
        const Attack_Data_Record& od = Attack_Data[36][O_D_1 - Attack_Row_Base];
        EXPECT_EQ(od.Damage, c.od_damage);
        EXPECT_EQ(od.Chip, c.od_chip);
    }
}

// ---- Music ----

TEST_F(Fight_Setup, EveryCharacterButThirtyFiveHasAPieceOfThePackAndTheNamedOnesShareOne)
{
    std::set<std::string> pieces;
    for (int c = 0; c < Char_Count; ++c) {
        if (c == 35) {
            EXPECT_EQ(Bgm_Table[c], nullptr);
            continue;
        }
        ASSERT_NE(Bgm_Table[c], nullptr) << c;
        std::string path = Bgm_Table[c];
        // rfind with position 0 can match at the start only, which makes this a prefix test.
        EXPECT_EQ(path.rfind("Sozai\\Sound\\", 0), 0u) << path;
        // The table uses backslashes; they become slashes so the file can be found on the host.
        for (char& ch : path)
            if (ch == '\\') ch = '/';
        EXPECT_TRUE(fs::is_regular_file(fs::path(ZORTEKA_GAME_DIR) / path)) << path;
        pieces.insert(path);
    }
    // The set drops repeated paths. The four groups below account for five repeats: 1 + 1 + 1 + 2.
    EXPECT_EQ(pieces.size(), 39u);
    const std::set<std::set<int>> shared = {{6, 37}, {22, 39}, {28, 40}, {33, 38, 43}};
    for (const std::set<int>& group : shared)
        for (int c : group) EXPECT_STREQ(Bgm_Table[c], Bgm_Table[*group.begin()]) << c;
}

TEST_F(Fight_Setup, RowOnesCharacterChoosesTheMusicAndCharacterThirtyFiveFightsInSilence)
{
    scratch_folder dir;
    // Makes the game's Sozai folder reachable from the scratch folder under the name the table's
    // paths begin with.
    fs::create_directory_symlink(fs::path(ZORTEKA_GAME_DIR) / "Sozai", dir.path() / "Sozai");
    // SDL's dummy driver needs no audio hardware. It must be chosen before Init_Dx_Sound opens the
    // device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(Init_Dx_Sound(), 1);
    Player[1].Char_No = 12;
    Init_Battle();
    ASSERT_NE(Sound_Buffer[0], nullptr);
    // A buffer exists from character 12's fight, so the null check proves that the previous music
    // is dropped, not just that no new piece is loaded.
    Player[1].Char_No = 35;
    Init_Battle();
    EXPECT_EQ(Sound_Buffer[0], nullptr);
}

} // namespace

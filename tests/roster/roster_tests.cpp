// The default roster read back through the game's own loaders and bone-matrix builder: every pack,
// model and weld file loads, every motion the tables time has its keys, every hit box of the attack
// table sits in front of its attacker at the middle of its window, and generation is deterministic.
#include "tools/packgen/pack_roster.h"
#include "tools/packgen/packgen.h"

#include "content/content.h"
#include "host/gfx/recording.h"
#include "match/match.h"
#include "models/models.h"
#include "movedata/movedata.h"
#include "shell/shell.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace packgen {

// The generator's file writer, as packgen's own main has it.
bool write_file(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path target(path);
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace packgen

namespace {

namespace fs = std::filesystem;

fs::path Make_Temp_Dir()
{
    char pattern[] = "/tmp/zorteka_roster_XXXXXX";
    return mkdtemp(pattern);
}

// Writes the roster into a fresh folder and leaves the current directory there.
fs::path Write_Roster_Into_Temp()
{
    const fs::path dir = Make_Temp_Dir();
    fs::current_path(dir);
    packgen::write_roster();
    return dir;
}

// One roster for the whole run, read by the game from the current directory; models go to a
// recording device, message boxes are answered with their defaults.
class Roster_Env : public ::testing::Environment {
public:
    static fs::path dir;
    void SetUp() override
    {
        setenv("ZORTEKA_DIALOG_ANSWERS", "", 1);
        Dx_Device.Device = std::make_unique<host::gfx::recording_device>();
        Init_Scramble_Bytes();
        previous_ = fs::current_path();
        dir = Write_Roster_Into_Temp();
        Shadow_Mode = 2; // the welds are read only in stencil-shadow mode
    }
    void TearDown() override
    {
        Free_Motion_Set(0);
        Free_Model(0);
        Free_Motion_Set(1);
        Free_Model(1);
        Dx_Device.Device.reset();
        fs::current_path(previous_);
        fs::remove_all(dir);
    }

private:
    fs::path previous_;
};
fs::path Roster_Env::dir;
const auto* const roster_env = ::testing::AddGlobalTestEnvironment(new Roster_Env);

const char* const Folder_Suffix[4] = {"", "_A", "_A2", "_A3"};

std::string Pack_Path(int c, int folder)
{
    return "Obj_Data_B\\Obj_" + std::to_string(c) + Folder_Suffix[folder] + "\\Motion.mot";
}

// Loads a character into a row as the fight set-up does: folder 3 is colour 0's alternate folder.
void Load(int c, int folder, int row)
{
    Player[row].Char_No = c;
    const int colour = folder == 3 ? 0 : folder;
    Load_Motion_Pack(c + 45 * colour, Pack_Path(c, folder).c_str(), row);
}

TEST(Roster, EveryCharacterAndColourLoadsThroughTheGameReaders)
{
    for (int c = 0; c < Char_Count; ++c) {
        std::map<int, float> first_diffuse;
        for (int folder = 0; folder < 4; ++folder) {
            SCOPED_TRACE("character " + std::to_string(c) + " folder " + std::to_string(folder));
            Quit_Flag = 0;
            std::string log;
            {
                Log_Capture capture;
                Load(c, folder, 0);
                log = capture.text();
            }
            EXPECT_EQ(log.find("Err"), std::string::npos) << log;
            EXPECT_EQ(log.find("OVER"), std::string::npos) << log;
            EXPECT_EQ(Quit_Flag.load(), 0);
            const Char_Model* model = Model_Table[0];
            ASSERT_NE(model, nullptr);
            ASSERT_EQ(model->Loaded, 1);
            EXPECT_EQ(model->Welds_Loaded, 1);
            EXPECT_GE(model->Material_Count, 3u);
            EXPECT_LE(model->Material_Count, 16u);
            if (c == 30) {
                EXPECT_GE(model->Material_Count, 13u);
            }
            if (c == 36) {
                EXPECT_EQ(model->Material_Count, 16u);
            }
            EXPECT_GE(model->Triangle_Count, 300u);
            EXPECT_LE(model->Triangle_Count, 3000u);
            for (std::uint32_t m = 0; m < model->Material_Count; ++m) EXPECT_GT(model->Subsets[m].Face_Count, 0u);
            // Each colour folder has its own outfit colour.
            first_diffuse[folder] = model->Base_Materials[1].Diffuse[0] + 2 * model->Base_Materials[1].Diffuse[1];

            const Motion_Data& stand = Motion_Table[0][STAND];
            ASSERT_EQ(stand.Loaded, 1);
            EXPECT_EQ(model->Pivot_Count, stand.Bone_Count);
            for (int a = 0; a < Motion_Count; ++a) {
                const Motion_Data& m = Motion_Table[0][a];
                ASSERT_EQ(m.Loaded == 1, packgen::roster::Has_Motion(c, a)) << Action_Name_Table[a];
                if (m.Loaded != 1) continue;
                EXPECT_EQ(m.Bone_Count, stand.Bone_Count) << Action_Name_Table[a];
                EXPECT_GE(m.Key_Count, 2) << Action_Name_Table[a];
                EXPECT_GE(static_cast<float>(m.Key_Count - 1), Motion_Key_End(c, a)) << Action_Name_Table[a];
            }
        }
        EXPECT_NE(first_diffuse[0], first_diffuse[1]) << c;
        EXPECT_NE(first_diffuse[0], first_diffuse[2]) << c;
        EXPECT_NE(first_diffuse[0], first_diffuse[3]) << c;
    }
}

// The round end ends a pose at once when its motion is absent, so only the characters whose actions
// play a win pose carry one.
TEST(Roster, OnlyTheCharactersThatPoseHaveWinMotions)
{
    const std::set<int> posing = {0, 1, 2, 3, 5, 6, 7, 8, 10, 12, 15, 20, 22, 25, 37, 38};
    for (int c = 0; c < Char_Count; ++c) {
        EXPECT_EQ(packgen::roster::Has_Motion(c, WIN_0), posing.count(c) == 1) << c;
        EXPECT_EQ(packgen::roster::Has_Motion(c, WIN_1), c == 10) << c;
    }
}

TEST(Roster, EveryTimedActionOfTheTablesHasAMotion)
{
    for (int c = 0; c < Char_Count; ++c)
        for (int a = 0; a < Motion_Count; ++a) {
            const bool timed = Motion_Key_End(c, a) > 0;
            const bool attacks = a >= S_ATT_1 && a <= O_D_8 && Attack_Row(c, a).Damage > 0;
            if (timed || attacks) {
                EXPECT_TRUE(packgen::roster::Has_Motion(c, a)) << c << " " << a;
            }
        }
}

// A box of the attacker's frame as the melee hit test builds it: forward from the attacker, up from
// its feet.
struct Box {
    int left, right, low, high;
    int bone_forward, bone_height;
    bool on_bone;
};

Box Place_Box(int row, const int* box, int on_bone, int bone)
{
    const Player_Slot& p = Player[row];
    if (on_bone != 1) return {box[0], box[2], box[1], box[3], 0, 0, false};
    const host::mat4& m = Bone_World[row][bone];
    const int bx = static_cast<int>((m.m[3][0] - p.Pos_X) * static_cast<float>(p.Facing));
    const int by = static_cast<int>(m.m[3][1] - p.Pos_Y);
    return {bx - box[0], bx + box[2], by - box[3], by + box[1], bx, by, true};
}

void Place_Row(int row)
{
    Player_Slot& p = Player[row];
    p.Pos_X = row == 0 ? -700.0f : 700.0f;
    p.Pos_Y = p.Pos_Z = 0;
    p.Facing = row == 0 ? 1 : -1;
    p.Model_Yaw = row == 0 ? -3.14159265f / 2 : 3.14159265f / 2;
    p.Model_Pitch = p.Model_Roll = 0;
    p.Bone_Update = 0;
    p.Swing_Ready = 0;
}

TEST(Roster, EveryHitBoxLiesInFrontOfItsAttackerAtAPlausibleHeight)
{
    int checked = 0;
    for (int c = 0; c < Char_Count; ++c) {
        for (int row = 0; row < 2; ++row) {
            Load(c, 0, row);
            Place_Row(row);
        }
        for (int a = S_ATT_1; a <= O_D_8; ++a) {
            const Attack_Data_Record& r = Attack_Row(c, a);
            struct Window {
                float open, close;
                const int* box;
                int on_bone, bone;
            } windows[3] = {{r.Open_1, r.Close_1, r.Box_1, r.Bone_On_1, r.Bone_1},
                            {r.Open_2, r.Close_2, r.Box_2, r.Bone_On_2, r.Bone_2},
                            {r.Open_3, r.Close_3, r.Box_3, r.Bone_On_3, r.Bone_3}};
            const int count = r.Hit_3_On ? 3 : r.Hit_2_On ? 2 : 1;
            for (int w = 0; w < count; ++w) {
                const Window& win = windows[w];
                if (!win.box[0] && !win.box[1] && !win.box[2] && !win.box[3]) continue;
                // BURST keeps no window times: its hit is armed when its motion reaches 1.0.
                float time = (win.open + win.close) * 0.5f;
                if (a == BURST) time = 1.0f;
                for (int row = 0; row < 2; ++row) {
                    SCOPED_TRACE("character " + std::to_string(c) + " " + Action_Name_Table[a] + " window " +
                                 std::to_string(w + 1) + " row " + std::to_string(row));
                    Motion_Data& motion = Motion_Table[row][a];
                    ASSERT_EQ(motion.Loaded, 1);
                    Char_Matrix(&motion, row, time, row);
                    const Box b = Place_Box(row, win.box, win.on_bone, win.bone);
                    // Reaches past the attacker's own body (bodies are 330 wide) toward the opponent.
                    EXPECT_GE(b.right, 200);
                    EXPECT_LT(b.left, b.right);
                    // Overlaps the height of a standing opponent.
                    EXPECT_GE(b.high, 100);
                    EXPECT_LE(b.low, 1500);
                    if (b.on_bone) {
                        EXPECT_GE(b.bone_forward, -150) << "bone " << win.bone << " behind the attacker";
                        EXPECT_GE(b.bone_height, -60) << "bone " << win.bone << " below the floor";
                        EXPECT_LE(b.bone_height, 2300) << "bone " << win.bone;
                    }
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 1300);
}

// ---- Reach ----

// The opponent of average build: the character of the median standing height.
int Average_Build()
{
    std::vector<std::pair<float, int>> heights;
    for (int c = 0; c < Char_Count; ++c) heights.emplace_back(packgen::roster::Make_Figure(c).height, c);
    std::sort(heights.begin(), heights.end());
    return heights[heights.size() / 2].second;
}

// Stands a row at x facing the other row, in the first key of its motion for the action.
void Stand_At(int row, float x, float y, int action, float time)
{
    Player_Slot& p = Player[row];
    p.Pos_X = x;
    p.Pos_Y = y;
    p.Pos_Z = 0;
    p.Facing = row == 0 ? 1 : -1;
    p.Model_Yaw = row == 0 ? -3.14159265f / 2 : 3.14159265f / 2;
    p.Model_Pitch = p.Model_Roll = 0;
    p.Bone_Update = 0;
    p.Swing_Ready = 0;
    p.Action = p.Att_Action = action;
    p.Motion_Pos = time;
    Char_Matrix(&Motion_Table[row][action], row, time, row);
}

// The motion times at which a row's boxes are live: its windows in steps of a tenth, key 1 for a
// window the character's own rule arms, and 1.0 for BURST, which keeps no window times.
std::vector<float> Live_Times(int c, int a)
{
    const Attack_Data_Record& r = Attack_Row(c, a);
    std::vector<float> times;
    auto add = [&](bool on, float open, float close, const std::int32_t* box) {
        if (!on || (!box[0] && !box[1] && !box[2] && !box[3])) return;
        if (open == 0 && close == 0) {
            times.push_back(1.0f);
            return;
        }
        for (float t = open; t <= close + 0.001f; t += 0.1f) times.push_back(t);
        times.push_back(close);
    };
    add(true, r.Open_1, r.Close_1, r.Box_1);
    add(r.Hit_2_On == 1, r.Open_2, r.Close_2, r.Box_2);
    add(r.Hit_3_On == 1, r.Open_3, r.Close_3, r.Box_3);
    if (a == BURST && !times.empty()) times = {1.0f};
    return times;
}

bool Air_Row(int c, int a) { return (a >= J_ATT_1 && a <= J_ATT_4) || (a >= SP_1 && Attack_Row(c, a).Posture == 1); }

// Whether the game's own melee hit test finds the standing opponent of row 1, `distance` ahead, in row
// 0's box at any live time; an air attack is tried from heights where the computer jumps in with it.
bool Touches(int c, int a, int opponent, float distance)
{
    const std::vector<float> times = Live_Times(c, a);
    Player[0].Table_Char = Player[0].Char_No = c;
    Player[1].Table_Char = Player[1].Char_No = opponent;
    Player[0].Grown = 0;
    Stand_At(1, distance, 0, STAND, 0);
    const std::vector<float> heights = Air_Row(c, a) ? std::vector<float>{0, 150, 300, 450, 600} : std::vector<float>{0};
    for (float y : heights)
        for (float t : times) {
            Stand_At(0, 0, y, a, t);
            if (Attack_Hit_Test(0) == 1) return true;
        }
    return false;
}

// Rows that carry a box but whose record plainly gives a short reach: the box is a contact for a
// grab, a guard or a projectile that does the reaching, not a blow at a standing opponent.
bool Short_By_Its_Data(int c, int a)
{
    (void)c;
    (void)a;
    return false;
}

// The distance every attack row is made to reach: the 330 units at which two bodies stand pressed
// together, where the computer's close attacks and chains start; its light attacks, which it starts
// anywhere up to 500 apart, touch with a margin beyond that.
float Needed_Reach(int a)
{
    return a == S_ATT_1 || a == D_ATT_1 || a == J_ATT_1 ? 380.0f : 330.0f;
}

TEST(Roster, EveryAttackTouchesAStandingOpponentOfAverageBuildWhereTheComputerUsesIt)
{
    const int opponent = Average_Build();
    Load(opponent, 0, 1);
    const int keep_round = Round_State;
    Round_State = 1; // a touch adds no gauge
    int measured = 0, excused = 0;
    std::string misses;
    for (int c = 0; c < Char_Count; ++c) {
        Load(c, 0, 0);
        for (int a = S_ATT_1; a <= O_D_8; ++a) {
            if (Live_Times(c, a).empty() || Motion_Table[0][a].Loaded != 1) continue;
            ++measured;
            const bool touches = Touches(c, a, opponent, Needed_Reach(a));
            if (Short_By_Its_Data(c, a)) {
                ++excused;
                continue;
            }
            if (touches) continue;
            int reach = -1;
            for (int d = static_cast<int>(Needed_Reach(a)); d >= 0 && reach < 0; d -= 10)
                if (Touches(c, a, opponent, static_cast<float>(d))) reach = d;
            misses += "character " + std::to_string(c) + " " + Action_Name_Table[a] + ": no touch at " +
                      std::to_string(static_cast<int>(Needed_Reach(a))) + ", reaches " +
                      (reach < 0 ? std::string("nothing") : std::to_string(reach)) + "\n";
        }
    }
    Round_State = keep_round;
    std::printf("attack rows measured: %d, excused by their data: %d\n", measured, excused);
    EXPECT_TRUE(misses.empty()) << misses;
    EXPECT_GT(measured, 600);
}

TEST(Roster, StandingFiguresKeepTheirFeetOnTheFloorAndFaceEachOther)
{
    for (int c = 0; c < Char_Count; ++c) {
        SCOPED_TRACE("character " + std::to_string(c));
        for (int row = 0; row < 2; ++row) {
            Load(c, 0, row);
            Place_Row(row);
            Char_Matrix(&Motion_Table[row][STAND], row, 0, row);
            const float facing = static_cast<float>(Player[row].Facing);
            const float lowest = std::min(Bone_World[row][packgen::roster::Foot_L].m[3][1],
                                          Bone_World[row][packgen::roster::Foot_R].m[3][1]);
            // Character 43 floats.
            if (c != 43) {
                EXPECT_NEAR(lowest, 0.045f * packgen::roster::Make_Figure(c).height, 40.0f);
            }
            const float head = Bone_World[row][packgen::roster::Head].m[3][1];
            EXPECT_GT(head, 700.0f);
            EXPECT_LT(head, 1300.0f);
            // The lead hand is held out toward the opponent.
            EXPECT_GT((Bone_World[row][packgen::roster::Hand_L].m[3][0] - Player[row].Pos_X) * facing, 50.0f);
        }
    }
}

// The highest point of the posed mesh, hats and hair included, above the row's feet.
float Top_Of_Figure(int row)
{
    const Char_Model* model = Model_Table[row];
    const auto* v = reinterpret_cast<const Char_Vertex*>(model->Vertex_Buffer->data());
    float top = -1e9f;
    for (std::uint32_t i = 0; i < model->Vertex_Count; ++i) {
        const host::vec3 p = host::transform_coord({v[i].Pos[0], v[i].Pos[1], v[i].Pos[2]},
                                                   Bone_Palette[row][v[i].Bone_Indices & 0xFF]);
        top = std::max(top, p.y);
    }
    return top - Player[row].Pos_Y;
}

// The palette editor looks level from 1,800 units at a point 600 above the feet, and the fight camera
// at the opening distance from 2,150 units at 760 above them, both through a vertical field of pi/4:
// every figure, standing, keeps its whole height (hats included) inside both with a margin, and the
// roster still spans a range of heights.
TEST(Roster, EveryStandingFigureFitsThePaletteViewAndTheFightView)
{
    const float half = std::tan(3.14159265f / 8);
    const float palette_top = 600 + 1800 * half, fight_top = 760 + 2150 * half;
    float lowest = 1e9f, highest = 0;
    for (int c = 0; c < Char_Count; ++c) {
        SCOPED_TRACE("character " + std::to_string(c));
        Load(c, 0, 0);
        Place_Row(0);
        Char_Matrix(&Motion_Table[0][STAND], 0, 0, 0);
        const float top = Top_Of_Figure(0);
        EXPECT_LT(top, palette_top - 40);
        EXPECT_LT(top, fight_top - 200);
        EXPECT_GT(top, 800.0f);
        lowest = std::min(lowest, top);
        highest = std::max(highest, top);
    }
    std::printf("standing figures from %.0f to %.0f units tall; palette view top %.0f, fight view top %.0f\n",
                lowest, highest, palette_top, fight_top);
    EXPECT_GT(highest - lowest, 150.0f);
}

// Faces are wound counter-clockwise around their outward side, which the device's culling keeps.
TEST(Roster, MeshFacesPointOutOfTheirParts)
{
    for (int c : {0, 16, 30, 43}) {
        Load(c, 0, 0);
        const Char_Model* model = Model_Table[0];
        ASSERT_EQ(model->Loaded, 1);
        const auto* v = reinterpret_cast<const Char_Vertex*>(model->Vertex_Buffer->data());
        const auto* index = reinterpret_cast<const std::uint16_t*>(model->Index_Buffer->data());
        int outward = 0;
        for (std::uint32_t m = 0; m < model->Material_Count; ++m) {
            const Subset_Range& s = model->Subsets[m];
            std::map<std::uint32_t, std::array<double, 4>> centre;  // per bone of the subset
            for (std::uint32_t i = s.Vertex_Start; i < s.Vertex_Start + s.Vertex_Count; ++i) {
                auto& sum = centre[v[i].Bone_Indices & 0xFF];
                for (int k = 0; k < 3; ++k) sum[k] += v[i].Pos[k];
                sum[3] += 1;
            }
            for (std::uint32_t t = s.Face_Start; t < s.Face_Start + s.Face_Count; ++t) {
                const Char_Vertex &a = v[index[3 * t]], &b = v[index[3 * t + 1]], &d = v[index[3 * t + 2]];
                const double e1[3] = {b.Pos[0] - a.Pos[0], b.Pos[1] - a.Pos[1], b.Pos[2] - a.Pos[2]};
                const double e2[3] = {d.Pos[0] - a.Pos[0], d.Pos[1] - a.Pos[1], d.Pos[2] - a.Pos[2]};
                const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                     e1[0] * e2[1] - e1[1] * e2[0]};
                const auto& sum = centre[a.Bone_Indices & 0xFF];
                double out = 0;
                for (int k = 0; k < 3; ++k)
                    out += n[k] * ((a.Pos[k] + b.Pos[k] + d.Pos[k]) / 3 - sum[k] / sum[3]);
                outward += out > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(outward, static_cast<int>(model->Triangle_Count * 0.85)) << c;
    }
}

std::map<std::string, std::string> Read_Tree(const fs::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), dir).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST(Roster, GenerationIsDeterministic)
{
    const fs::path here = fs::current_path();
    const fs::path again = Write_Roster_Into_Temp();
    fs::current_path(here);
    const auto first = Read_Tree(Roster_Env::dir), second = Read_Tree(again);
    fs::remove_all(again);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(first.size(), 45u * 4u * 3u);
    std::size_t total = 0;
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(second.count(name)) << name;
        EXPECT_TRUE(second.at(name) == bytes) << name;
        total += bytes.size();
    }
    EXPECT_LT(total, 40u * 1024 * 1024);
}

} // namespace

// The contact sheet of the default roster: all 45 characters of the game folder, standing at the first
// key of STAND, drawn by the fight's body-and-outline pass into the cells of one 9 x 5 picture on the
// game's own device in a window of the test command's X server. The picture is kept as
// "contact_sheet.png" beside the test for a person to look at. The tallest and the smallest of them are
// then drawn through the fight camera at the opening distance into "fight_tallest_smallest.png".
#include "content/content.h"
#include "match/match.h"
#include "models/models.h"
#include "movedata/movedata.h"
#include "scenes/scenes.h"
#include "shell/shell.h"
#include "support/scratch_folder.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace host::gfx;

constexpr int Columns = 9, Rows = 5;
constexpr int Cell_W = 136, Cell_H = 200;
constexpr argb Backdrop = 0xFF28303Cu;
constexpr float Pi = 3.14159265f;

unsigned Red(argb c) { return (c >> 16) & 0xFF; }
unsigned Green(argb c) { return (c >> 8) & 0xFF; }
unsigned Blue(argb c) { return c & 0xFF; }

// What one cell shows.
struct Cell {
    int drawn = 0;          // pixels other than the backdrop
    int top = -1;           // the first row of the cell with a drawn pixel
    bool edge_clear = true; // the cell's border rows and columns are all backdrop
    std::map<unsigned, double> colours; // share of the drawn pixels per colour, 3 bits a channel
};

Cell Read_Cell(const image& img, int cx, int cy)
{
    Cell cell;
    std::map<unsigned, int> counts;
    for (int y = cy; y < cy + Cell_H; ++y)
        for (int x = cx; x < cx + Cell_W; ++x) {
            const argb c = img.at(x, y) | 0xFF000000u;
            if (c == Backdrop) continue;
            ++cell.drawn;
            if (cell.top < 0) cell.top = y - cy;
            if (x == cx || y == cy || x == cx + Cell_W - 1 || y == cy + Cell_H - 1) cell.edge_clear = false;
            ++counts[(Red(c) >> 5) << 6 | (Green(c) >> 5) << 3 | Blue(c) >> 5];
        }
    for (const auto& [colour, n] : counts) cell.colours[colour] = double(n) / double(cell.drawn);
    return cell;
}

// Half the L1 distance of two colour shares: 0 for the same mix of colours, 1 for no colour in common.
double Colour_Distance(const Cell& a, const Cell& b)
{
    double sum = 0;
    for (const auto& [colour, share] : a.colours) {
        const auto other = b.colours.find(colour);
        sum += std::fabs(share - (other == b.colours.end() ? 0.0 : other->second));
    }
    for (const auto& [colour, share] : b.colours)
        if (!a.colours.count(colour)) sum += share;
    return sum / 2;
}

class Contact_Sheet : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("ZORTEKA_DIALOG_ANSWERS", "", 1);
        Screen_Width = Columns * Cell_W;
        Screen_Height = Rows * Cell_H;
        Ui_Scale = 1.0f;
        Screen_Mode = 1;
        Shadow_Mode = 0;
        Multisample_On = 0;
        Low_Spec_Setting = Low_Spec = 0;
        Tex_32bit = 1;
        Stage_Once = 0;
        Palette_Build_Flag = 0;
        No_Outline = 0;
        Outline_Method = 0;
        host::window::options options;
        options.client_width = Screen_Width;
        options.client_height = Screen_Height;
        options.visible = false;
        Dx_Device.Window = host::window::create(options);
        ASSERT_NE(Dx_Device.Window, nullptr);
        {
            scratch_folder logs; // the device's capability log is written here, not into the game folder
            ASSERT_EQ(Init_Dx_G(), 1);
        }
        Init_Render_State();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(ZORTEKA_GAME_DIR);
        // The whole start-up load: the effects, toon ramps and White_Tex the passes draw with, and the
        // per-character toon and material tables.
        testing::internal::CaptureStderr();
        Init_Data();
        testing::internal::GetCapturedStderr();
        // Stage 4's lighting, as the fight set-up gives it.
        Stage_No = 4;
        Stage_Color[4][0] = Stage_Color[4][1] = Stage_Color[4][2] = 245;
        Dir_Light.diffuse = {0.95f, 0.95f, 0.95f, 0};
    }

    void TearDown() override
    {
        Free_Motion_Set(0);
        Free_Model(0);
        Release_Mesh_Table();
        Release_Tex_Table();
        Release_Portraits();
        Release_Skill_Images();
        Release_Render_Targets();
        Release_Utility_Rt();
        Release_Sky_And_Toon();
        Release_Effects();
        Screen_Quad_Vb.reset();
        Dx_Device.Sprite.reset();
        Dx_Device.Device.reset();
        Dx_Device.Window.reset();
        if (!previous_.empty()) std::filesystem::current_path(previous_);
    }

    // Loads character c's base colours into row 0, stands it at the origin turned three-quarters toward
    // the camera, and draws it into its cell as the fight draws a player.
    void Draw_Character(int c)
    {
        device& d = *Dx_Device.Device;
        Player[0] = Player_Slot{};
        Player[0].Char_No = c;
        Player[0].Action = STAND;
        Player[0].Facing = 1;
        Player[0].Model_Yaw = Yaw;
        Load_Motion_Pack(c, ("Obj_Data_B\\Obj_" + std::to_string(c) + "\\Motion.mot").c_str(), 0);
        Motion_Data* stand = &Motion_Table[0][STAND];
        Char_Matrix(stand, 0, 0, 0);
        d.set_viewport(host::viewport{(c % Columns) * Cell_W, (c / Columns) * Cell_H, Cell_W, Cell_H, 0, 1});
        d.set_transform(transform_kind::view, host::look_at_rh({0, 700, 2400}, {0, 640, 0}, {0, 1, 0}));
        d.set_transform(transform_kind::projection,
                        host::perspective_fov_rh(Pi / 4, float(Cell_W) / float(Cell_H), 1, 20000));
        Char_Draw_DS(stand, 0, 0);
        // Character 30's additive subset, drawn after the bodies with depth writes off.
        if (c == 30) {
            d.set_render_state(render_state::z_write_enable, 0);
            Char_Draw_AS(stand, 0, 0);
            d.set_render_state(render_state::z_write_enable, 1);
        }
        Free_Motion_Set(0);
        Free_Model(0);
    }

    // Stands character c in `row` as the fight's opening places it: 700 units to its side of the
    // centre, facing the other row, in the first key of STAND; the other row wears colour 1.
    void Stand_For_Fight(int row, int c)
    {
        Player[row] = Player_Slot{};
        Player[row].Char_No = c;
        Player[row].Action = STAND;
        Player[row].Facing = row == 0 ? 1 : -1;
        Player[row].Pos_X = row == 0 ? -700.0f : 700.0f;
        Player[row].Model_Yaw = row == 0 ? -Pi / 2 : Pi / 2;
        const std::string folder = row == 0 ? "" : "_A";
        Load_Motion_Pack(c + 45 * row, ("Obj_Data_B\\Obj_" + std::to_string(c) + folder + "\\Motion.mot").c_str(), row);
        Char_Matrix(&Motion_Table[row][STAND], row, 0, row);
    }

    static constexpr float Yaw = -3 * Pi / 4;
    std::filesystem::path previous_;
};

TEST_F(Contact_Sheet, EveryCharacterStandsVisiblyInItsCellAndLooksLikeNoOther)
{
    device& d = *Dx_Device.Device;
    d.set_viewport(host::viewport{0, 0, Screen_Width, Screen_Height, 0, 1});
    d.clear(clear_flag::target | clear_flag::zbuffer | clear_flag::stencil, Backdrop, 1, 0);
    d.begin_scene();
    std::string log;
    {
        Log_Capture capture;
        for (int c = 0; c < Char_Count; ++c) Draw_Character(c);
        log = capture.text();
    }
    d.end_scene();
    const image sheet = d.read_pixels();
    ASSERT_EQ(sheet.width, Columns * Cell_W);
    ASSERT_EQ(sheet.height, Rows * Cell_H);

    const std::filesystem::path file = std::filesystem::path(CONTACT_SHEET_DIR) / "contact_sheet.png";
    ASSERT_TRUE(host::gfx::write_png(file.string(), sheet)) << file;
    std::printf("contact sheet: %s\n", file.c_str());
    RecordProperty("contact_sheet", file.string());

    // No pass was skipped for a missing model, motion or effect, and nothing was refused.
    EXPECT_EQ(log.find("Err"), std::string::npos) << log;
    EXPECT_EQ(log.find("Missing"), std::string::npos) << log;

    std::vector<Cell> cells;
    for (int c = 0; c < Char_Count; ++c) cells.push_back(Read_Cell(sheet, (c % Columns) * Cell_W, (c / Columns) * Cell_H));
    for (int c = 0; c < Char_Count; ++c) {
        SCOPED_TRACE("character " + std::to_string(c));
        const Cell& cell = cells[std::size_t(c)];
        // A standing figure covers a good part of its cell, and all of it fits inside.
        EXPECT_GT(cell.drawn, Cell_W * Cell_H / 40);
        EXPECT_LT(cell.drawn, Cell_W * Cell_H / 4);
        EXPECT_TRUE(cell.edge_clear);
    }
    // Any two characters differ in their mix of colours, neighbours on the sheet included.
    double closest = 1;
    int closest_a = 0, closest_b = 0;
    for (int a = 0; a < Char_Count; ++a)
        for (int b = a + 1; b < Char_Count; ++b) {
            const double distance = Colour_Distance(cells[std::size_t(a)], cells[std::size_t(b)]);
            if (distance < closest) {
                closest = distance;
                closest_a = a;
                closest_b = b;
            }
        }
    std::printf("closest colour mixes: characters %d and %d, %.3f\n", closest_a, closest_b, closest);
    EXPECT_GT(closest, 0.1) << "characters " << closest_a << " and " << closest_b;

    // Every cell looks at its figure through the same camera, so the first drawn row tells the tallest
    // (hats and hair included) from the smallest.
    int tallest = 0, smallest = 0;
    for (int c = 0; c < Char_Count; ++c) {
        if (cells[std::size_t(c)].top < cells[std::size_t(tallest)].top) tallest = c;
        if (cells[std::size_t(c)].top > cells[std::size_t(smallest)].top) smallest = c;
    }
    std::printf("tallest: character %d, smallest: character %d\n", tallest, smallest);

    // Both through the fight camera at the opening distance, 1,400 units apart, on the backdrop.
    constexpr int Fight_W = 640, Fight_H = 480;
    Stand_For_Fight(0, tallest);
    Stand_For_Fight(1, smallest);
    Camera_Pos = Camera_Eased = Camera_Prev = host::vec3{0, 0, 0};
    Camera_Jolt = 0;
    Fight_Camera();
    host::mat4 view, projection;
    Fight_View_Projection(view, projection);
    d.set_viewport(host::viewport{0, 0, Screen_Width, Screen_Height, 0, 1});
    d.clear(clear_flag::target | clear_flag::zbuffer | clear_flag::stencil, Backdrop, 1, 0);
    d.set_viewport(host::viewport{0, 0, Fight_W, Fight_H, 0, 1});
    d.set_transform(transform_kind::view, view);
    d.set_transform(transform_kind::projection, projection);
    d.begin_scene();
    for (int row = 0; row < 2; ++row) Char_Draw_DS(&Motion_Table[row][STAND], row, row);
    d.end_scene();
    const image whole = d.read_pixels();
    image fight;
    fight.width = Fight_W;
    fight.height = Fight_H;
    for (int y = 0; y < Fight_H; ++y)
        for (int x = 0; x < Fight_W; ++x) fight.pixels.push_back(whole.at(x, y));
    const std::filesystem::path fight_file = std::filesystem::path(CONTACT_SHEET_DIR) / "fight_tallest_smallest.png";
    ASSERT_TRUE(host::gfx::write_png(fight_file.string(), fight)) << fight_file;
    std::printf("fight picture: %s\n", fight_file.c_str());
    RecordProperty("fight_picture", fight_file.string());

    // Each figure is drawn in its half, its head well below the top edge (a margin of a twentieth of
    // the frame) and its feet above the bottom edge.
    for (int half = 0; half < 2; ++half) {
        SCOPED_TRACE(half == 0 ? "tallest, left" : "smallest, right");
        int top = -1, bottom = -1, drawn = 0;
        for (int y = 0; y < Fight_H; ++y)
            for (int x = half * Fight_W / 2; x < (half + 1) * Fight_W / 2; ++x) {
                if ((fight.at(x, y) | 0xFF000000u) == Backdrop) continue;
                ++drawn;
                if (top < 0) top = y;
                bottom = y;
            }
        std::printf("%s: rows %d to %d of %d\n", half == 0 ? "tallest" : "smallest", top, bottom, Fight_H);
        EXPECT_GT(drawn, Fight_W * Fight_H / 60);
        EXPECT_GE(top, Fight_H / 20);
        EXPECT_LT(bottom, Fight_H - 1);
    }
    for (int row = 0; row < 2; ++row) {
        Free_Motion_Set(row);
        Free_Model(row);
    }
}

} // namespace

// Scene 11, the results of a decided match: the winner in its win pose, its win quote in a band at
// the bottom, "WINNER" with the player number, the match's best combo and the play time; a press of
// the first button leads on to the continue screen, the next arcade opponent or character select.
#include "scenes/scenes.h"

#include "content/content.h"
#include "match/match.h"
#include "models/models.h"
#include "platform/platform.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numbers>

char Win_Quote_Table[Win_Quote_Slots][Win_Quote_Size];

namespace {

// Copies a quote into its slot; a quote never exceeds the slot, and the copy stops at its end in any case.
void Put_Quote(int slot, const char* text)
{
    if (slot < 0 || slot >= Win_Quote_Slots || !text) return;
    char* out = Win_Quote_Table[slot];
    std::size_t n = 0;
    while (n + 1 < Win_Quote_Size && text[n] != '\0') {
        out[n] = text[n];
        ++n;
    }
    out[n] = '\0';
}

bool Pair_Applies(const Pair_Quote& q, const Player_Slot& winner, const Player_Slot& loser)
{
    if (q.Loser != loser.Char_No) return false;
    if (q.Loser_Colour == Colour_0_Or_1) {
        if (loser.Variant != 0 && loser.Variant != 1) return false;
    } else if (q.Loser_Colour >= 0 && q.Loser_Colour != loser.Variant) {
        return false;
    }
    if (q.Both_Colour_0 == 1 && (winner.Variant != 0 || loser.Variant != 0)) return false;
    if (q.Winner_Variant >= 0 && q.Winner_Variant != winner.Win_Pose_Variant) return false;
    return true;
}

void Pulse_Glow(int row)
{
    const int c = Player[row].Char_No;
    if (c != 30 && c != 37) return;
    if (Pulse_Dir[row] == 0) {
        Pulse[row] += 0.01f;
        if (Pulse[row] >= 1.0f) {
            Pulse[row] = 1.0f;
            Pulse_Dir[row] = 1;
        }
    } else {
        Pulse[row] -= 0.01f;
        if (Pulse[row] <= 0.0f) {
            Pulse[row] = 0.0f;
            Pulse_Dir[row] = 0;
        }
    }
}

bool Motion_Ready(int row, int action)
{
    return Motion_Flag[row] == 1 && Motion_Table[row] && action >= 0 && action < Motion_Count &&
           Motion_Table[row][action].Loaded == 1;
}

// The first frame: the winner blends from its pose into its win motion. One without a win motion
// stands, its pose done at once, so nothing waits on a pose it does not have.
void Start_Result_Pose(int row)
{
    Player_Slot& p = Player[row];
    const bool has_pose = Motion_Ready(row, WIN_0);
    if (has_pose) {
        Motion_Data* set = Motion_Table[row];
        Blend_Pose(&set[Motion_Ready(row, p.Action) ? p.Action : STAND], 0, p.Motion_Pos, row);
        Blend_Pose_Key_B(&set[WIN_0], 0, 0.0f, row);
        Set_Pose_Key_0(&set[BLEND], row);
        Set_Pose_Key_1(&set[BLEND], row);
        p.Action = BLEND;
        p.Blend_End_Mode = 8;
    } else {
        p.Action = STAND;
    }
    p.Motion_Pos = 0.0f;
    p.Motion_Phase = 0;
    p.Air_Motion_Phase = 0;
    p.Motion_Speed = 0.0f;
    p.Armour = 0;
    p.Air_Phase = 0;
    p.Super_Flash = 0;
    p.Power_Mode = 0;
    p.Cancel_Lock_1 = 0;
    p.Action_Lock = p.Cancel_Lock = p.Attack_Flag = p.Ko_Flag = 1;
    for (int& flag : p.Hit_Flags) flag = 1;
    p.Invuln_Flag = 1;
    p.Win_Pose_State = has_pose ? 2 : 3;
    Round_State = 2;
}

void Result_Input()
{
    if (!Menu_Device_Poll()) return;
    const int inputs = Cpu_Flag[1] == 1 ? 1 : 2;
    for (int row = 0; row < inputs; ++row) {
        if (!Menu_Button_Press(row, 0)) continue;
        if (Cpu_Flag[1] == 1) {
            if (Cpu_Won == 1) {
                Continue_Wait = 0;
                Scene_No = 8;
                Set_Stage_Light();
            } else {
                Scene_No = 6;
            }
        } else {
            Scene_No = 4;
        }
    }
}

// The winner under full white light, posed and drawn as in the fight, seen level from 1300 in front
// of its depth as the menus' views see their plane, so that it stands in the left half above the band.
void Draw_Winner(int row)
{
    if (!Motion_Ready(row, Player[row].Action)) return;
    host::gfx::device& d = *Dx_Device.Device;
    d.set_transform(host::gfx::transform_kind::view,
                    host::look_at_rh(host::vec3{0, 0, 2300}, host::vec3{0, 0, 1000}, host::vec3{0, 1, 0}));
    if (Stage_No >= 0 && Stage_No <= 8)
        for (float& c : Stage_Color[Stage_No]) c = 255.0f;
    Dir_Light.diffuse.r = Dir_Light.diffuse.g = Dir_Light.diffuse.b = 1.0f;
    d.set_light(0, Dir_Light);
    d.light_enable(0, true);
    d.set_render_state(host::gfx::render_state::z_enable, 1);
    d.set_render_state(host::gfx::render_state::z_write_enable, 1);
    Player_Slot& p = Player[row];
    Motion_Data* motion = &Motion_Table[row][p.Action];
    Char_Matrix(motion, row, p.Motion_Pos, row);
    Char_Draw_DS(motion, row, row);
}

void Draw_Texts(int winner, const char* quote)
{
    Stretch_Texel(&Tex_Table[22], 319, 351, 0, 360, 640, 120, 0xC8000080);
    Draw_Text(24, quote, 25 * Ui_Scale, 370 * Ui_Scale, 0xFFFFFFFF);

    char text[64];
    const auto at = [](float v) { return v * Ui_Scale; };
    Draw_Text(40, "WINNER", at(400), at(50), 0xFFFFFF80);
    std::snprintf(text, sizeof text, "%dPLAYER", winner + 1);
    Draw_Text(40, text, at(430), at(90), 0xFFFFFFFF);
    Draw_Text(18, "MAX COMBO", at(430), at(180), 0xFFFFFF80);
    Draw_Text(18, "PLAY TIME", at(430), at(205), 0xFFFFFF80);
    std::snprintf(text, sizeof text, "%d", Player[winner].Best_Combo);
    Draw_Text(18, text, at(540), at(180), 0xFFFFFFFF);
    const Play_Time t = Match_Play_Time();
    std::snprintf(text, sizeof text, "%d:%d:%d", t.Hours, t.Minutes, t.Seconds);
    Draw_Text(18, text, at(540), at(205), 0xFFFFFFFF);
    Draw_Text(20, "PRESS 1KEY to Next", at(430), at(300), 0xFFFFFFFF);
}

} // namespace

const char* Build_Win_Quotes(int winner_row)
{
    std::memset(Win_Quote_Table, 0, sizeof Win_Quote_Table);
    for (int c = 0; c < Char_Count; ++c) Put_Quote(c, Default_Quote[c]);
    const Player_Slot& winner = Player[winner_row];
    const Player_Slot& loser = Player[1 - winner_row];
    for (const Variant_Quote& q : Variant_Quotes)
        if (q.Winner == winner.Char_No && q.Variant == winner.Win_Pose_Variant) Put_Quote(q.Winner, q.Text);
    for (const Pair_Quote& q : Pair_Quotes)
        if (Pair_Applies(q, winner, loser)) Put_Quote(q.Winner, q.Text);
    return Win_Quote_Table[std::clamp(winner.Char_No, 0, Char_Count - 1)];
}

Play_Time Match_Play_Time()
{
    // From the seconds since the epoch, so a fight across midnight or a clock change still counts
    // forward; a knock-out noted before the start counts as none.
    const std::int64_t seconds = std::max<std::int64_t>(0, Ko_Time.epoch_seconds - Fight_Start_Time.epoch_seconds);
    return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
}

int Result_Winner()
{
    if (Cpu_Flag[1] == 1) return Cpu_Won == 1 ? 1 : 0;
    const int needed = Rounds - Rounds / 2;
    return Player[1].Rounds_Won >= needed && Player[0].Rounds_Won < needed ? 1 : 0;
}

int Scene_Result()
{
    for (int row = 0; row < 2; ++row) {
        Player_Slot& p = Player[row];
        p.Blink_Closed = 0;
        if (p.Swing_Ready == 0)
            for (host::mat4& m : Bone_World[row]) m = host::mat4{};
        Pulse_Glow(row);
        p.Bone_Update = 1;
    }
    if (Result_Fade == 0) Result_Input();

    const int winner = Result_Winner();
    const char* quote = Build_Win_Quotes(winner);

    Player_Slot& w = Player[winner];
    if (Result_Fade == 255) Start_Result_Pose(winner);
    w.Pos_X = -500;
    w.Pos_Y = -600;
    w.Pos_Z = 1000;
    w.Yaw = -std::numbers::pi_v<float> / 2;
    w.Facing = 1;
    w.Table_Char = w.Char_No;
    Common_Action(winner);

    Result_Fade = std::max(0, Result_Fade - 10);
    if (!Dx_Device.Device) return 0;
    Scene_Begin();
    Draw_Winner(winner);
    Draw_Texts(winner, quote);
    Stretch_Texel(&Tex_Table[22], 305, 351, 0, 0, 640, 480, static_cast<std::uint32_t>(Result_Fade) << 24);
    return Scene_Present();
}

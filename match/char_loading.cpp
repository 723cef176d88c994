// Character loading for a fight: both rows put into their start state at every round start, and in the
// team modes the next member of each side loaded.
#include "match/match.h"

#include "host/file.h"
#include "record/player.h"
#include "record/shots.h"
#include "models/models.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

const float Char_Speed_Table[Char_Count] = {
    17, 21, 15, 19, 16, 14, 17, 16, 23, 13, 14, 16, 21, 20, 16, 20, 19, 15, 13, 19, 20, 19, 19,
    18, 15, 14, 16, 17, 18, 15, 15, 18, 22, 14, 18, 23, 70, 17, 20, 20, 23, 17, 17, 8,  15,
};

const float Char_Factor_Table[Char_Count] = {
    0.88f, 0.9f,  0.95f, 1.05f, 0.9f,  0.9f,  0.88f, 0.9f,  1.0f,  0.88f, 0.95f, 1.0f,  0.9f,  0.95f, 1.0f,
    1.0f,  0.95f, 0.95f, 1.05f, 0.9f,  1.0f,  0.95f, 0.95f, 0.95f, 0.8f,  1.0f,  0.95f, 0.88f, 1.05f, 1.0f,
    1.0f,  0.9f,  0.95f, 0.95f, 0.95f, 1.1f,  0.9f,  0.88f, 0.88f, 0.88f, 0.88f, 0.9f,  0.88f, 0.0f,  0.9f,
};

namespace {

constexpr float Half_Pi = std::numbers::pi_v<float> / 2;

bool Can_Open(const char* path)
{
    std::FILE* file = host::open_file(path, "r");
    if (!file) return false;
    host::close_file(file);
    return true;
}

// Team lists hold three members; a side's member index is the number of rounds its opponent has won.
int Team_Index(int value) { return std::clamp(value, 0, 2); }

// Takes the next member of each side from its team list.
void Take_Next_Members()
{
    const int k[2] = {Team_Index(Player[1].Rounds_Won), Team_Index(Player[0].Rounds_Won)};
    for (int row = 0; row < 2; ++row) {
        Player_Slot& p = Player[row];
        p.Char_No = p.Team_Order[k[row]];
        p.Variant = Team_Index(p.Team_Order[3 + k[row]]);
    }
    if (Cpu_Flag[1] == 1) Player[1].Alt_Folder = 0;
    // The same character twice in the same colour: the second side is drawn in another one.
    if (Player[0].Char_No == Player[1].Char_No && Player[0].Variant == Player[1].Variant)
        Player[1].Variant = Player[1].Variant == 1 ? 0 : 1;
}

// Character 16 grown at the end of a round starts the next one at its normal size. Its kept motions
// are shrunk back; a reloaded set is already normal, so team mode only clears the flag before loading.
void Shrink_Grown(int row)
{
    Player_Slot& p = Player[row];
    if (p.Char_No != 16 || p.Grown != 1) return;
    p.Grown = 0;
    Motion_Data* set = Motion_Table[row];
    if (!set) return;
    for (int m = 0; m < Motion_Count; ++m) {
        if (m == O_D_3 || set[m].Loaded != 1) continue;
        Blend_Scale_Down(&set[m], m == O_D_2 ? 1 : m == SP_4 ? 2 : 0);
    }
}

// The record as a round starts it: every field back to its value at program start, but for those that
// belong to the whole match, to the scenes or to a character's own moves, and for the life bars and
// stocks, which the round start sets from the old values.
void Start_Round_Record(int row)
{
    const Player_Slot& old = Player[row];
    Player_Slot p{};
    // The character and the select and team state of the scenes.
    p.Char_No = old.Char_No;
    p.Variant = old.Variant;
    p.Alt_Folder = old.Alt_Folder;
    p.Pack_Ok = old.Pack_Ok;
    std::copy(std::begin(old.Scene_Values), std::end(old.Scene_Values), p.Scene_Values);
    p.Select_State = old.Select_State;
    p.Select_Cycle = old.Select_Cycle;
    p.Pick_Count = old.Pick_Count;
    std::copy(std::begin(old.Team_Order), std::end(old.Team_Order), p.Team_Order);
    std::copy(std::begin(old.Team_Picks), std::end(old.Team_Picks), p.Team_Picks);
    p.Order_Count = old.Order_Count;
    std::copy(std::begin(old.Order_Marks), std::end(old.Order_Marks), p.Order_Marks);
    // The match so far; the fight set-up clears these once per fight.
    p.Gauge = old.Gauge;
    p.Rounds_Won = old.Rounds_Won;
    p.Best_Combo = old.Best_Combo;
    p.Cpu_Move_Flag = old.Cpu_Move_Flag;
    // Left as the last round left them.
    p.Air_Jumps = old.Air_Jumps;
    p.Air_Dashes = old.Air_Dashes;
    p.Vert_Speed = old.Vert_Speed;
    p.Motion_Rate = old.Motion_Rate;
    // Character 32's finisher state, which only its own moves reset.
    p.Ko_Stop_Used = old.Ko_Stop_Used;
    p.Repeat_Flag = old.Repeat_Flag;
    // Set below from the old values.
    p.Bar_Start = old.Bar_Start;
    p.Bar_End = old.Bar_End;
    p.Bar_Trail = old.Bar_Trail;
    p.Bar_Target = old.Bar_Target;
    p.Stocks = old.Stocks;

    p.Action = STAND;
    p.Cmd_Rate = 1.0f;
    p.Defence_Div = 1.0f;
    p.Action_Count_44 = 11;
    Player[row] = p;
}

void Place_Row(int row)
{
    Player_Slot& p = Player[row];
    const float side = row == 0 ? -1.0f : 1.0f;
    p.Table_Char = p.Char_No;
    p.Move_Speed = Char_Speed_Table[p.Char_No];
    p.Jump_Power = Char_Factor_Table[p.Char_No];
    p.Pos_X = 700 * side;
    p.Pos_Y = 0;
    p.Pos_Z = 0;
    p.Yaw = Half_Pi * side;
    p.Model_Pitch = 0;
    p.Model_Yaw = Half_Pi * side;
    p.Model_Roll = 0;
    p.Facing = row == 0 ? 1 : -1;
}

void Fill_Life_Bar(int row)
{
    Player_Slot& p = Player[row];
    p.Bar_Start = row == 0 ? 282 : 360;
    p.Bar_End = p.Bar_Trail = p.Bar_Target = row == 0 ? 41 : 649;
}

void Clear_Row_Effects(int row)
{
    for (Shot_Object& smoke : Smoke_Mesh_Pool[row]) smoke = Shot_Object{};
    for (Shot_Object& smoke : Smoke_Sprite_Pool[row]) smoke = Shot_Object{};
    Landing_Effect[row] = Shot_Object{};
    for (Shot_Object& shot : Shot_Pool[row]) shot = Shot_Object{};
    for (Shot_Object& shot : Shot_Pool[row + 2]) shot = Shot_Object{};
    for (host::mat4& m : Bone_World[row]) m = host::mat4{};
    for (int kind = 0; kind < 4; ++kind) Button_Latch[kind][row] = 0;
    for (auto& hold : Button_Hold) hold[row] = 0;
    Pulse[row] = 0;
    Pulse_Dir[row] = 0;
}

} // namespace

int Choose_Char_Pack(int char_no, int colour, int alt_folder, char (&path)[Pack_Path_Size], int* set_id)
{
    static const char* const First_Path[3] = {
        "Obj_Data_B\\Obj_%d\\Motion.mot", "Obj_Data_B\\Obj_%d_A\\Motion.mot", "Obj_Data_B\\Obj_%d_A2\\Motion.mot"};
    if (colour < 0 || colour > 2) return 0;
    const bool alternate = colour == 0 && alt_folder == 1;
    *set_id = char_no + Char_Count * colour;
    std::snprintf(path, Pack_Path_Size, alternate ? "Obj_Data_B\\Obj_%d_A3\\Motion.mot" : First_Path[colour], char_no);
    // A colour without its own folder is drawn from the base folder's files, under the colour's id.
    if ((alternate || colour != 0) && !Can_Open(path)) std::snprintf(path, Pack_Path_Size, First_Path[0], char_no);
    return 1;
}

int Load_Char_Pack(int row)
{
    const Player_Slot& p = Player[row];
    char path[Pack_Path_Size];
    int set_id = 0;
    if (!Choose_Char_Pack(p.Char_No, p.Variant, p.Alt_Folder, path, &set_id)) return 0;
    Load_Motion_Pack(set_id, path, row);
    if (p.Pack_Ok == 0) {
        // An empty marker; one that cannot be made is no matter.
        if (std::FILE* marker = host::open_file("De_Cheak.txt", "w")) host::close_file(marker);
    }
    return 1;
}

void Init_Char_Motion(int row)
{
    struct Pose_Target {
        int Motion;
        int Key;
    };
    static const Pose_Target Char_20[] = {{DASH, 0}};
    static const Pose_Target Char_22[] = {{WIN_0, 0}};
    static const Pose_Target Char_28[] = {{S_ATT_1, 0}, {S_ATT_2, 0}, {S_ATT_3, 0}, {SP_1, 0},
                                          {SP_2, 0},    {SP_4, 4},    {O_D_1, 0},   {SLOW, 0}};
    static const Pose_Target Char_37[] = {{DASH, 0}, {S_ATT_1, 0}, {S_ATT_2, 0}, {S_ATT_3, 0}, {SP_1, 0},
                                          {SP_2, 0}, {SP_3, 0},    {SP_6, 0},    {SP_6, 3},    {O_D_1, 0},
                                          {DAM, 0},  {BURST, 0},   {WIN_0, 0}};
    static const Pose_Target Char_38[] = {{DASH, 0}, {S_ATT_1, 0}, {S_ATT_2, 0}, {S_ATT_3, 0}, {SP_1, 0},
                                          {SP_2, 0}, {SP_3, 0},    {SP_7, 0},    {SP_11, 0},   {SP_11, 3},
                                          {SP_12, 0}, {SP_13, 4},  {SP_14, 4},   {O_D_1, 0},   {DAM, 0},
                                          {BURST, 0}};
    static const Pose_Target Char_42[] = {{SP_5, 0}, {SP_5, 4}};
    struct Char_Targets {
        const Pose_Target* First;
        const Pose_Target* Last;
    };
    Char_Targets targets{};
    switch (Player[row].Char_No) {
    case 20:
    case 34: targets = {std::begin(Char_20), std::end(Char_20)}; break;
    case 22: targets = {std::begin(Char_22), std::end(Char_22)}; break;
    case 28: targets = {std::begin(Char_28), std::end(Char_28)}; break;
    case 37: targets = {std::begin(Char_37), std::end(Char_37)}; break;
    case 38: targets = {std::begin(Char_38), std::end(Char_38)}; break;
    case 42: targets = {std::begin(Char_42), std::end(Char_42)}; break;
    default: return;
    }
    Motion_Data* set = Motion_Table[row];
    // Without a STAND pose there is nothing to copy: the pose buffer would still hold an older one.
    if (!set || set[STAND].Loaded != 1) return;
    Blend_Pose(&set[STAND], 1, 0.0f, row);
    for (const Pose_Target* t = targets.First; t != targets.Last; ++t) Set_Pose_Key(&set[t->Motion], row, t->Key);
}

int Load_Char_Data()
{
    Fight_Fade_In = 1.0f;
    if (Team_Flag == 1) {
        Busy_Flag = 1;
        Take_Next_Members();
        for (int row = 0; row < 2; ++row) Player[row].Grown = 0;
        for (int row = 0; row < 2; ++row) {
            Free_Model(row);
            Free_Motion_Set(row);
        }
        for (int row = 0; row < 2; ++row) {
            Load_Char_Pack(row);
            Init_Char_Motion(row);
        }
    }
    Busy_Flag = 0;

    Round_State = -1;
    Banner_Scale = 4.0f;
    Ko_Wait = Ms_To_Frame(2000);
    Banner_Alpha = 0;
    Momentum = 0;
    ++Round_Count;

    Camera_Pos = host::vec3{};
    Camera_Eased = Camera_Prev = host::vec3{};

    for (int row = 0; row < 2; ++row) {
        const bool kept = Team_Flag == 1 && Keep_Life[row] == 1;
        Shrink_Grown(row);
        Start_Round_Record(row);
        Place_Row(row);
        Player_Slot& p = Player[row];
        if (!kept) Fill_Life_Bar(row);
        p.Stocks = kept ? std::min(p.Stocks + 1, Skill_Count) : Skill_Count;
        Keep_Life[row] = 0;
        Clear_Row_Effects(row);
    }
    return 1;
}

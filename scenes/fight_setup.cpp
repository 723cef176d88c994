// Fight set-up: the stage and its lighting, the match counters, both rows' first round, the fight
// music, character 36's moves by difficulty and the time the fight began.
#include "scenes/scenes.h"

#include "content/content.h"
#include "match/match.h"
#include "record/player.h"
#include "movedata/movedata.h"
#include "platform/platform.h"
#include "shell/device.h"
#include "shell/settings.h"

// The piece of a fight whose row 1 plays the character; characters 6 and 37, 22 and 39, 28 and 40, and
// 33, 38 and 43 share one.
const char* const Bgm_Table[Char_Count] = {
    "Sozai\\Sound\\Set1\\Fight_00.ogg",
    "Sozai\\Sound\\Set2\\Fight_01.ogg",
    "Sozai\\Sound\\Set3\\Fight_02.ogg",
    "Sozai\\Sound\\Set4\\Fight_03.ogg",
    "Sozai\\Sound\\Set5\\Fight_04.ogg",
    "Sozai\\Sound\\Set6\\Fight_05.ogg",
    "Sozai\\Sound\\Set7\\Fight_06.ogg",
    "Sozai\\Sound\\Set1\\Fight_07.ogg",
    "Sozai\\Sound\\Set2\\Fight_08.ogg",
    "Sozai\\Sound\\Set3\\Fight_09.ogg",
    "Sozai\\Sound\\Set4\\Fight_10.ogg",
    "Sozai\\Sound\\Set5\\Fight_11.ogg",
    "Sozai\\Sound\\Set6\\Fight_12.ogg",
    "Sozai\\Sound\\Set7\\Fight_13.ogg",
    "Sozai\\Sound\\Set1\\Fight_14.ogg",
    "Sozai\\Sound\\Set2\\Fight_15.ogg",
    "Sozai\\Sound\\Set3\\Fight_16.ogg",
    "Sozai\\Sound\\Set4\\Fight_17.ogg",
    "Sozai\\Sound\\Set5\\Fight_18.ogg",
    "Sozai\\Sound\\Set6\\Fight_19.ogg",
    "Sozai\\Sound\\Set7\\Fight_20.ogg",
    "Sozai\\Sound\\Set1\\Fight_21.ogg",
    "Sozai\\Sound\\Set2\\Fight_22.ogg",
    "Sozai\\Sound\\Set3\\Fight_23.ogg",
    "Sozai\\Sound\\Set4\\Fight_24.ogg",
    "Sozai\\Sound\\Set5\\Fight_25.ogg",
    "Sozai\\Sound\\Set6\\Fight_26.ogg",
    "Sozai\\Sound\\Set7\\Fight_27.ogg",
    "Sozai\\Sound\\Set1\\Fight_28.ogg",
    "Sozai\\Sound\\Set2\\Fight_29.ogg",
    "Sozai\\Sound\\Set3\\Fight_30.ogg",
    "Sozai\\Sound\\Set4\\Fight_31.ogg",
    "Sozai\\Sound\\Set5\\Fight_32.ogg",
    "Sozai\\Sound\\Set6\\Fight_33.ogg",
    "Sozai\\Sound\\Set7\\Fight_34.ogg",
    nullptr, // 35 fights without music
    "Sozai\\Sound\\Set2\\Fight_36.ogg",
    "Sozai\\Sound\\Set7\\Fight_06.ogg", // 37
    "Sozai\\Sound\\Set6\\Fight_33.ogg", // 38
    "Sozai\\Sound\\Set2\\Fight_22.ogg", // 39
    "Sozai\\Sound\\Set1\\Fight_28.ogg", // 40
    "Sozai\\Sound\\Set7\\Fight_41.ogg",
    "Sozai\\Sound\\Set1\\Fight_42.ogg",
    "Sozai\\Sound\\Set6\\Fight_33.ogg", // 43
    "Sozai\\Sound\\Set3\\Fight_44.ogg",
};

host::local_time Fight_Start_Time;

namespace {

struct Stage_Lighting {
    float Light[3];    // Stage_Color, 0..255
    float Diffuse[3];  // of the light the stage drawing sets as light 0
    host::gfx::argb Ambient;
    float Clear[3];    // 0..255
};

// Stages 0, 1 and 6 are not fought on; the menus and editors that stand on them only take the clear colour.
constexpr Stage_Lighting Stage_Lighting_Table[9] = {
    {{}, {}, 0, {0, 0, 0}},
    {{}, {}, 0, {0, 0, 100}},
    {{105, 105, 105}, {0.9f, 0.9f, 0.9f}, 0xFFFF0808, {255, 255, 255}},
    {{200, 50, 50}, {1.0f, 0.5f, 0.5f}, 0xFFFF6F6F, {200, 50, 50}},
    {{245, 245, 245}, {0.95f, 0.95f, 0.95f}, 0xFF090909, {0, 191, 255}},
    {{125, 125, 125}, {0.4f, 0.4f, 0.4f}, 0xFF878787, {255, 255, 255}},
    {{}, {}, 0, {150, 150, 150}},
    {{100, 100, 100}, {0.62f, 0.62f, 0.62f}, 0xFF898989, {185, 255, 255}},
    {{255, 128, 64}, {1.0f, 0.5f, 0.25f}, 0xFFF9F9F9, {255, 128, 64}},
};

bool Fight_Stage(int stage) { return stage == 2 || stage == 3 || stage == 4 || stage == 5 || stage == 7 || stage == 8; }

int Next_Stage(int stage)
{
    switch (stage) {
    case 2: return 8;
    case 8: return 5;
    case 5: return 4;
    case 4: return 7;
    case 7: return 3;
    case 3: return 2;
    default: return stage;
    }
}

// Character 36's three specials and its gauge move grow with the difficulty.
void Set_Char_36_Moves()
{
    const bool hard = Difficulty >= 3;
    static const int Box_Normal[4] = {700, 350, 400, 350};
    static const int Box_Hard[4] = {800, 450, 500, 350};
    for (int button = 0; button < 3; ++button) {
        Attack_Data_Record& r = Attack_Data[36][SP_1 + button - Attack_Row_Base];
        r.Open_1 = 0.9f;
        r.Close_1 = 1.0f;
        r.Command = 13;
        r.Button = button;
        r.Posture = 2;
        r.Cpu_Range = 0;
        r.Hit_Stop_Ms = 100;
        r.Knock = 1.6f;
        r.Guard_1 = 2;
        r.Launch = 1;
        r.Bone_On_1 = 1;
        r.Bone_1 = 0;
        const int* box = hard ? Box_Hard : Box_Normal;
        for (int k = 0; k < 4; ++k) r.Box_1[k] = box[k];
        r.Damage = hard ? 30.0f : 20.0f;
        r.Chip = hard ? 3.0f : 2.0f;
        r.Break_Shots = hard ? 1 : 0;
    }
    Attack_Data_Record& od = Attack_Data[36][O_D_1 - Attack_Row_Base];
    od.Damage = hard ? 20.0f : 15.0f;
    od.Chip = hard ? 3.0f : 2.0f;
}

void Start_Fight_Music()
{
    Stop_Se(Dx_Audio, 0); // slot 0 never holds a sound: every effect stops
    if (Sound_Buffer[0]) Sound_Buffer[0]->stop();
    // Character 35 has no piece: the music is released and not replaced, so the fight is silent.
    Play_Bgm(Bgm_Table[Player[1].Char_No], 0);
}

} // namespace

void Set_Stage_Light()
{
    if (Stage_No >= 0 && Stage_No <= 8) {
        const Stage_Lighting& s = Stage_Lighting_Table[Stage_No];
        for (int c = 0; c < 3; ++c) Clear_Color[c] = s.Clear[c];
        if (Fight_Stage(Stage_No)) {
            for (int c = 0; c < 3; ++c) Stage_Color[Stage_No][c] = s.Light[c];
            Dir_Light.diffuse.r = s.Diffuse[0];
            Dir_Light.diffuse.g = s.Diffuse[1];
            Dir_Light.diffuse.b = s.Diffuse[2];
            if (Dx_Device.Device) {
                Dx_Device.Device->set_light(0, Dir_Light);
                Dx_Device.Device->set_render_state(host::gfx::render_state::ambient, s.Ambient);
            }
        }
    }
    if (Fog_On && Dx_Device.Device)
        for (int light = 1; light <= 9; ++light) Dx_Device.Device->light_enable(light, false);
}

int Init_Battle()
{
    if (Team_Flag == 1) Rounds = 5;
    Stage_Once_Done = 0;
    Keep_Life[0] = Keep_Life[1] = 0;
    Stage_No = Next_Stage(Stage_No);
    Round_Count = 0;
    Camera_Jolt = 0;
    Set_Stage_Light();
    Player[0].Rounds_Won = Player[1].Rounds_Won = 0;
    Load_Char_Data();
    for (int row = 0; row < 2; ++row) {
        Player[row].Cpu_Move_Flag = 0;
        Player[row].Gauge = 0;
        Player[row].Best_Combo = 0;
    }
    Start_Fight_Music();
    Set_Char_36_Moves();
    Fight_Start_Time = host::local_now();
    return 1;
}

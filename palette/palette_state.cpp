/*
 * Holds the palette editor's shared state and reaches the material colours of the model in slot 0.
 * Last_Material and Material_Component both depend on Editor_Model to accept that model, and
 * Set_Sliders_To_Chosen passes the chosen colour through Channel_Value to the sliders.
 */
#include "palette/palette.h"

#include "models/models.h"

#include <algorithm>
#include <climits>
#include <cmath>


int Editor_Loaded;
int Variant_Avail[Variant_Rows][127];
int Combo_Index;
int Combo_Restored;
int Edit_Component;
std::vector<Rgba> Snap_Diffuse, Snap_Ambient, Snap_Emissive;
int Flash_Tick;
float View_Yaw, View_Pitch;
int Fkey_Latch[4];
std::mutex Palette_Lock;
Palette_Dialog Editor_Dialog{.Open = 0, .Serial = 0, .List = {}, .List_Sel = -1, .Slider = {}, .Value_Text = {},
                             .Component_Text = {}, .Material_Text = {}};

int Channel_Value(float value)
{
    const float scaled = value * 255;
    // A damaged "Char.pcf" can hold anything: out of int range reads as its nearest end, no number as 0.
    if (std::isnan(scaled)) return 0;
    // INT_MAX has no exact float, so the bound is 2^31, where the cast below would be undefined.
    if (scaled >= 2147483648.0f) return INT_MAX;
    if (scaled < -2147483648.0f) return INT_MIN;
    // Truncates toward zero: 0.5 gives 127.5, then 127.
    return static_cast<int>(scaled);
}

Char_Model* Editor_Model()
{
    Char_Model* model = Model_Flag[0] == 1 ? Model_Table[0] : nullptr;
    return model && model->Loaded == 1 && model->Material_Count > 0 && model->Materials ? model : nullptr;
}

int Last_Material()
{
    const Char_Model* model = Editor_Model();
    // 0 means either one material or no usable model.
    return model ? static_cast<int>(model->Material_Count) - 1 : 0;
}

// The pointer leads into the model's own material, so writing through it changes the model.
float* Material_Component(int material, int component)
{
    Char_Model* model = Editor_Model();
    if (!model || material < 0 || material >= static_cast<int>(model->Material_Count)) return nullptr;
    Char_Material& m = model->Materials[material];
    switch (component) {
    case 0: return m.Diffuse;
    case 1: return m.Ambient;
    case 2: return m.Emissive;
    default: return nullptr;
    }
}

void Set_Sliders_To_Chosen()
{
    const float* colour = Material_Component(Edit_Material, Edit_Component);
    if (!colour) return;
    // A stored 1.5 becomes 382 and shows as 255; the colour itself stays unchanged.
    for (int c = 0; c < 3; ++c) Editor_Dialog.Slider[c] = std::clamp(Channel_Value(colour[c]), 0, 255);
}

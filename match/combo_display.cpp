// A row's combo counter: the hit count in large digits with its label, the damage below, fading in,
// holding and fading out. Drawn inside the status display's sprite batch.
#include "match/match.h"

#include "content/content.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdio>

// Each call draws one row's counter at the current fade level and then moves the fade on by one
// step, so a second call in the same frame would double its speed. The digits and label need the
// device's sprite object, while the damage text and the fade go on without it. Combo_Show_State
// runs 1, 2, 3 and back to 0, where the shown hits and damage are cleared.
void Draw_Combo(int row)
{
    if (row != 0 && row != 1) return;
    Player_Slot& p = Player[row];
    const int n = std::max(p.Combo_Shown, 0);
    int digits = 1;
    for (int divisor = 1; n / divisor >= 10; divisor *= 10) ++digits;
    const std::uint32_t alpha = static_cast<std::uint32_t>(p.Combo_Show_Alpha) << 24;

    // Sprite space is 0.75 of the layout; every piece is placed by its top-left corner.
    if (host::sprite* s = Dx_Device.Sprite.get()) {
        const float k = 0.75f * Ui_Scale;
        host::gfx::texture* sheet = Tex_Table[22].get();
        s->set_transform(host::scaling(k, k, 1));
        // Wider than int because power * 10 reaches ten billion on a ten-digit count.
        long long power = 1;
        for (int i = 0; i < digits; ++i, power *= 10) {
            const int digit = static_cast<int>(n % (power * 10) / power);
            // i = 0 is the units digit. Row 0 keeps its left edge at 7: three digits land at 71,
            // 39 and 7. Row 1 keeps its units at 709 and grows leftward.
            const float x = row == 0 ? static_cast<float>(32 * digits - 25 - 32 * i) : static_cast<float>(709 - 32 * i);
            s->draw(sheet, {32 * digit, 388, 32 * digit + 32, 433}, {}, {x, 85, 0}, alpha | 0xFFFFFF);
        }
        s->set_transform(host::scaling(k, k, 1));
        const float label_x = row == 0 ? static_cast<float>(32 * digits + 10) : 745.0f;
        s->draw(sheet, {0, 313, 100, 375}, {}, {label_x, 68, 0}, alpha | 0xFFFFFF);
    }

    char damage[32];
    std::snprintf(damage, sizeof damage, "%d Damage", static_cast<int>(p.Combo_Damage_Shown));
    const float x = row == 0 ? 17.0f : 545.0f;
    Draw_Text(14, damage, (x + 2) * Ui_Scale, 105 * Ui_Scale, alpha | 0x646464);
    Draw_Text(14, damage, x * Ui_Scale, 103 * Ui_Scale, alpha | 0xFFFFFF);

    switch (p.Combo_Show_State) {
    case 1:
        p.Combo_Show_Alpha += 8;
        if (p.Combo_Show_Alpha >= 255) {
            // From 0, 32 steps of 8 give 256, cut to 255 to fit the alpha byte.
            p.Combo_Show_Alpha = 255;
            p.Combo_Show_State = 2;
            p.Combo_Show_Hold = 62;
        }
        break;
    case 2:
        if (--p.Combo_Show_Hold <= 0) p.Combo_Show_State = 3;
        break;
    case 3:
        p.Combo_Show_Alpha -= 8;
        if (p.Combo_Show_Alpha <= 0) {
            p.Combo_Shown = 0;
            p.Combo_Show_State = 0;
            p.Combo_Damage_Shown = 0;
        }
        break;
    default:
        break;
    }
}

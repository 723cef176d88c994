/*
 * Attaches virtual SDL pads and checks that Init_Dx_Input gives each player the pad at the chosen
 * place in the enumeration, then that polling copes with absent devices. The ids listed before the
 * start are compared with those of the opened pads. Each case counts the attached pads exactly, so
 * none may remain from the case before.
 */
#include "shell/shell.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// Attaches `count` virtual pads and returns their ids in enumeration order.
std::vector<std::int32_t> attach_pads(int count)
{
    // Virtual pads can be attached only once the joystick subsystem is running. Each has 2 axes, 8
    // buttons and no hat.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    for (int i = 0; i < count; ++i) SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 8, 0);
    std::vector<std::int32_t> ids;
    for (const auto& info : host::enumerate_pads()) ids.push_back(info.id);
    return ids;
}

struct ordinal_case {
    int attached;
    int ordinal_1, ordinal_2;
    int pad_1, pad_2; // index into the enumeration, -1 for none
    // 1 only if both players get a pad. Equal ordinals leave player 2 without one, and with a
    // single pad and ordinals 1 and 0 neither player gets any.
    int result;
};

class input_devices : public ::testing::TestWithParam<ordinal_case> {};

TEST_P(input_devices, pads_follow_their_ordinals)
{
    const ordinal_case c = GetParam();
    const auto ids = attach_pads(c.attached);
    ASSERT_EQ(static_cast<int>(ids.size()), c.attached);
    Pad_Ordinal[0] = c.ordinal_1;
    Pad_Ordinal[1] = c.ordinal_2;
    EXPECT_EQ(Init_Dx_Input(), c.result);
    for (int p = 0; p < 2; ++p) {
        const int expected = p == 0 ? c.pad_1 : c.pad_2;
        if (expected < 0) {
            EXPECT_EQ(Pad_Device[p], nullptr) << "pad " << p;
        } else {
            ASSERT_NE(Pad_Device[p], nullptr) << "pad " << p;
            EXPECT_EQ(Pad_Device[p]->id(), ids[static_cast<std::size_t>(expected)]) << "pad " << p;
        }
    }
    // A missing pad reads centred with its buttons up.
    Pad_State[1].x = 500;
    Pad_State[1].buttons[3] = 0x80;
    Poll_Devices();
    if (!Pad_Device[1]) {
        EXPECT_EQ(Pad_State[1].x, 0);
        EXPECT_EQ(Pad_State[1].buttons[3], 0);
    }
    Release_Dx_Input();
}

INSTANTIATE_TEST_SUITE_P(ordinals, input_devices,
                         ::testing::Values(ordinal_case{2, 0, 1, 0, 1, 1}, ordinal_case{2, 1, 0, 1, 0, 1},
                                           ordinal_case{1, 1, 0, -1, -1, 0}, ordinal_case{2, 0, 0, 0, -1, 0},
                                           ordinal_case{0, 0, 1, -1, -1, 0}),
                         [](const auto& info) {
                             const ordinal_case& c = info.param;
                             // gtest accepts only letters, digits and underscores in these names,
                             // and they must be unique.
                             return std::to_string(c.attached) + "_pads_ordinals_" + std::to_string(c.ordinal_1) + "_" +
                                    std::to_string(c.ordinal_2);
                         });

TEST(input_devices_keyboard, readers_skip_everything_without_a_keyboard)
{
    Release_Dx_Input();
    // Without a keyboard the old state stays, whereas a missing pad's state is cleared.
    Key_State[30] = 0x80;
    Poll_Devices();
    EXPECT_EQ(Key_State[30], 0x80);
}

} // namespace

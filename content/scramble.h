// The scramble keys of the stored content. Every scrambled file kind is five one-byte XOR passes over
// all of its bytes, in the order listed. The game's readers and the pack generator both take the keys
// from here, so a file written by one is read back by the other. XOR passes are their own inverse:
// Xor_Passes (content/content.h) both scrambles and unscrambles.
#pragma once

#include <cstdint>

struct Scramble_Keys {
    std::uint8_t Pass[5];
};

// Start-up sets the globals Content_Scramble_Byte, Motion_Scramble_Byte and Model_Scramble_Bytes from
// these values before the first load.
constexpr std::uint8_t Content_Scramble_Value = 0x3C;
constexpr std::uint8_t Motion_Scramble_Value = 0x9B;
constexpr std::uint8_t Model_Scramble_Values[5] = {0x57, 0xC3, 0x2E, 0x81, 0x6D};

// Images, effects (".dat"), static meshes (".hxf") and the cube image: Content_Scramble_Byte, then these four.
constexpr std::uint8_t Content_Fixed_Bytes[4] = {0xA5, 0x5A, 0x96, 0x0F};
// "Motion.mot": Motion_Scramble_Byte, then these four. The five together XOR to a byte with its top bit
// set, so the scrambled text holds no byte below 0x80 and text-mode reading never meets CR, LF or 0x1A.
constexpr std::uint8_t Motion_Fixed_Bytes[4] = {0x21, 0x44, 0x18, 0x72};
// The skill-image archive and the shadow welds (".msd") have keys of their own.
constexpr Scramble_Keys Skill_Keys = {{0x7A, 0x13, 0xE8, 0x4D, 0xA1}};
constexpr Scramble_Keys Msd_Keys = {{0x1F, 0xB2, 0x64, 0xD9, 0x38}};

// The five passes of each kind as the content was written.
constexpr Scramble_Keys Content_Keys = {
    {Content_Scramble_Value, Content_Fixed_Bytes[0], Content_Fixed_Bytes[1], Content_Fixed_Bytes[2],
     Content_Fixed_Bytes[3]}};
constexpr Scramble_Keys Motion_Keys = {
    {Motion_Scramble_Value, Motion_Fixed_Bytes[0], Motion_Fixed_Bytes[1], Motion_Fixed_Bytes[2],
     Motion_Fixed_Bytes[3]}};
constexpr Scramble_Keys Model_Keys = {
    {Model_Scramble_Values[0], Model_Scramble_Values[1], Model_Scramble_Values[2], Model_Scramble_Values[3],
     Model_Scramble_Values[4]}};

static_assert((Motion_Keys.Pass[0] ^ Motion_Keys.Pass[1] ^ Motion_Keys.Pass[2] ^ Motion_Keys.Pass[3] ^
               Motion_Keys.Pass[4]) & 0x80,
              "a scrambled motion pack must hold no byte below 0x80");

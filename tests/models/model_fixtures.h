// Small model and motion files written by the tests, and the capture of the debug log.
#pragma once

#include "content/content.h"
#include "models/models.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fixture {

// One bone of a motion text: its parent and, per key, position, rotation and scale.
struct Key {
    float pos[3];
    float rot[3];
    float scale[3];
};
struct Bone {
    int parent;
    std::vector<Key> keys;
};

// A motion text in the reader's format.
std::string Motion_Text(const std::vector<Bone>& bones, const std::string& model_name);
// A skeleton of `bones` bones each with `keys` keys; bone b has parent b - 1 and positions (b, k, 0).
std::vector<Bone> Chain(int bones, int keys);

// A model file in the reader's format (before scrambling): character c, three vertices, one triangle,
// the materials given as texture flags (an embedded "image" of image_bytes follows a flag of 1), and
// `pivots` pivot records.
struct Model_Parts {
    int character = 0;
    int materials = 2;
    std::vector<int> texture_flags = {1, 0};
    std::string image_bytes = "PNG 12 3\n\x01\x02 image";
    int pivots = 3;
};
std::string Model_Text(const Model_Parts& parts);

// A 1 x 1 24-bit BMP file of one colour.
std::string Tiny_Bmp(std::uint8_t r, std::uint8_t g, std::uint8_t b);

std::string Scrambled(const std::string& text, const Scramble_Keys& keys);
void Write_File(const std::filesystem::path& path, const std::string& bytes);
std::string Read_File(const std::filesystem::path& path);

// A fresh working directory for one test, left again at its end.
using Work_Dir = scratch_folder;
using ::Log_Capture;



// What the model and motion loaders start from: the scrambling tables made, no quit asked for, no
// shadows, and player 0 a fresh slot of character `char_no`.
void Reset_Player(int char_no);

// Fills a motion in memory as the loader would, marked loaded.
void Make_Motion(Motion_Data* motion, const std::vector<Bone>& bones);

} // namespace fixture

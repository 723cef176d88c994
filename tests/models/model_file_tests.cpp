/*
 * The tests build a model file as text, scramble it, load it with Mbd_Load into the global
 * Model_Table[0] and compare the resulting record with the numbers put in. The model must be
 * loaded against a stand motion, whose bone count decides how many pivots are read. Around this
 * they cover the material file beside the model, which replaces only the current materials, the
 * weld file read by Msd_Load, and the extra index buffer of shadow mode 2. Failures are recognised
 * by the return value, the logged tag, the emptied record and Quit_Flag.
 */
#include "model_fixtures.h"

#include "match/match.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

class Model_Files : public ::testing::Test {
protected:
    // The record belongs to slot 0 and is released through Free_Model, so the loader always finds
    // one to fill. The stand motion gets three bones, matching the three pivots of the default
    // model text.
    void SetUp() override
    {
        Reset_Player(7);
        Model_Table[0] = new Char_Model{};
        Model_Flag[0] = 1;
        Make_Motion(&stand, Chain(3, 1));
    }
    void TearDown() override
    {
        Free_Model(0);
        Motion_Data_Dtor(&stand);
    }
    // Writes the text over any earlier Char.mbd and loads it again into the same record, so one
    // test may call it many times. The writer uses forward slashes and the loader backslashes, and
    // both must reach the same file. The set id has to fit the character number stored in the
    // text.
    bool Load(const std::string& text, std::int32_t set_id = 7)
    {
        Write_File("Obj_Data_B/Obj_7/Char.mbd", Scrambled(text, Model_Keys));
        return Mbd_Load(&stand, "Obj_Data_B\\Obj_7\\Char.mbd", set_id, 0);
    }
    Work_Dir dir;
    Log_Capture log;
    Motion_Data stand{};
};

// The buffer holds plain bytes; the view is valid only while the model is loaded, since another
// load may replace the buffer.
const Char_Vertex* Vertices(const Char_Model& m)
{
    return reinterpret_cast<const Char_Vertex*>(m.Vertex_Buffer->data());
}

// Indices are 16 bits wide, so one triangle takes 3 x 2 = 6 bytes.
const std::uint16_t* Indices(const std::unique_ptr<host::gfx::index_buffer>& buffer)
{
    return reinterpret_cast<const std::uint16_t*>(buffer->data());
}

Model_Parts Parts(int character = 7)
{
    Model_Parts parts;
    parts.character = character;
    return parts;
}

} // namespace

TEST_F(Model_Files, a_model_file_reads_into_the_model_record)
{
    ASSERT_TRUE(Load(Model_Text(Parts())));
    const Char_Model& m = *Model_Table[0];
    EXPECT_EQ(m.Loaded, 1);
    EXPECT_EQ(m.Vertex_Count, 3u);
    EXPECT_EQ(m.Triangle_Count, 1u);
    ASSERT_EQ(m.Vertex_Buffer->size(), 3 * 44u);
    EXPECT_EQ(m.Vertex_Buffer->fvf(), 0x811Au);
    const Char_Vertex* v = Vertices(m);
    EXPECT_FLOAT_EQ(v[0].Pos[1], 2.5f);
    EXPECT_FLOAT_EQ(v[0].Weight[1], 0.75f);
    // The bones are packed one per byte, lowest first: 258 in the file is 0x0102, bone 2 and then
    // bone 1.
    EXPECT_EQ(v[0].Bone_Indices, 0x0102u);
    EXPECT_FLOAT_EQ(v[0].Normal[1], 1);
    EXPECT_FLOAT_EQ(v[0].Uv[1], 0.875f);
    EXPECT_EQ(v[2].Bone_Indices, 0x0101u);
    ASSERT_EQ(m.Index_Buffer->size(), 6u);
    EXPECT_EQ(Indices(m.Index_Buffer)[2], 2);
    // The embedded bytes are no image: the texture is left null.
    EXPECT_EQ(m.Textures[0], nullptr);

    // 17 numbers in file order: diffuse, emissive, ambient, specular, power; material m counts from 100 m.
    ASSERT_EQ(m.Material_Count, 2u);
    // Material 1 starts at 100, so diffuse holds 100 to 103, emissive 104 to 107, ambient 108 to
    // 111, specular 112 to 115 and power 116.
    const Char_Material& c = m.Materials[1];
    EXPECT_FLOAT_EQ(c.Diffuse[0], 100);
    EXPECT_FLOAT_EQ(c.Diffuse[3], 103);
    EXPECT_FLOAT_EQ(c.Emissive[0], 104);
    EXPECT_FLOAT_EQ(c.Ambient[2], 110);
    EXPECT_FLOAT_EQ(c.Specular[3], 115);
    EXPECT_FLOAT_EQ(c.Power, 116);
    EXPECT_FLOAT_EQ(m.Base_Materials[1].Power, 116);

    // The embedded image of material 0 is skipped whole, so the subset numbers that follow read right.
    EXPECT_EQ(m.Subsets[0].Vertex_Start, 0u);
    EXPECT_EQ(m.Subsets[0].Vertex_Count, 3u);
    EXPECT_EQ(m.Subsets[0].Face_Start, 0u);
    EXPECT_EQ(m.Subsets[0].Face_Count, 1u);

    // One pivot per bone of the STAND motion.
    EXPECT_EQ(m.Pivot_Count, 3);
    // Pivot b counts up from 10 b, so pivot 2 is (20, 21, 22).
    EXPECT_FLOAT_EQ(m.Pivots[2][0], 20);
    EXPECT_FLOAT_EQ(m.Pivots[2][2], 22);
    EXPECT_EQ(m.Shadow_Index_Buffer, nullptr);
    EXPECT_EQ(log.count("Ch:7\n"), 1);
    EXPECT_EQ(Quit_Flag, 0);
}

TEST_F(Model_Files, an_embedded_image_becomes_the_subsets_texture)
{
    Model_Parts parts = Parts();
    parts.image_bytes = Tiny_Bmp(255, 255, 255);
    parts.texture_flags = {2, 1};
    ASSERT_TRUE(Load(Model_Text(parts)));
    const Char_Model& m = *Model_Table[0];
    EXPECT_EQ(m.Textures[0], nullptr);  // a flag other than 1 means none
    ASSERT_NE(m.Textures[1], nullptr);
    EXPECT_EQ(m.Textures[1]->pixel_format(), host::gfx::format::a1r5g5b5);
    EXPECT_EQ(m.Textures[1]->width(), 1);
    // The subset numbers stand after the embedded image in the text, so a right count here also
    // shows that the image was consumed to its exact length.
    EXPECT_EQ(m.Subsets[1].Vertex_Count, 3u);
}

TEST_F(Model_Files, every_colour_variant_of_the_character_is_accepted)
{
    // The ids are 45 apart: 7, 7 + 45 = 52 and 52 + 45 = 97 all belong to character 7. Set 8 is
    // another character and is refused.
    for (std::int32_t set_id : {7, 52, 97}) EXPECT_TRUE(Load(Model_Text(Parts()), set_id)) << set_id;
    EXPECT_FALSE(Load(Model_Text(Parts()), 8));
}

TEST_F(Model_Files, the_pivot_count_follows_the_stand_motion)
{
    Model_Parts parts = Parts();
    // The text and the motion must agree: five pivots are written and five bones ask for them.
    parts.pivots = 5;
    Make_Motion(&stand, Chain(5, 1));
    ASSERT_TRUE(Load(Model_Text(parts)));
    EXPECT_EQ(Model_Table[0]->Pivot_Count, 5);
    EXPECT_FLOAT_EQ(Model_Table[0]->Pivots[4][1], 41);
}

TEST_F(Model_Files, a_pcf_beside_the_model_overrides_the_current_materials_only)
{
    // One line holds the 17 numbers of one material, in the same order as in the model file:
    // diffuse from 1, emissive from 5, ambient from 9, specular from 13, power 17.
    Write_File("Obj_Data_B/Obj_7/Char.pcf", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n");
    ASSERT_TRUE(Load(Model_Text(Parts())));
    const Char_Model& m = *Model_Table[0];
    EXPECT_EQ(log.count("pcf_Load\n"), 1);
    EXPECT_FLOAT_EQ(m.Materials[0].Diffuse[0], 1);
    EXPECT_FLOAT_EQ(m.Materials[0].Emissive[0], 5);
    EXPECT_FLOAT_EQ(m.Materials[0].Ambient[0], 9);
    EXPECT_FLOAT_EQ(m.Materials[0].Power, 17);
    // Fewer lines than materials: the rest are cleared, the base materials keep the file's values.
    EXPECT_FLOAT_EQ(m.Materials[1].Diffuse[0], 0);
    EXPECT_FLOAT_EQ(m.Materials[1].Power, 0);
    // Material 0 counts from 0, so this 0 is the model file's own value and not a cleared one; the
    // power of material 1 below is the check that tells the two apart.
    EXPECT_FLOAT_EQ(m.Base_Materials[0].Diffuse[0], 0);
    EXPECT_FLOAT_EQ(m.Base_Materials[1].Power, 116);
}

TEST_F(Model_Files, save_pcf_writes_the_variant_folder_and_the_reader_takes_it_back)
{
    ASSERT_TRUE(Load(Model_Text(Parts())));
    // The model file gives 111 here (100 + 11). Changing only the current material lets the reload
    // show which file each of the two copies came from.
    Model_Table[0]->Materials[1].Ambient[3] = 0.5f;
    struct Case {
        int variant, alt_folder;
        const char* file;
    };
    // The folder number is variant + 3 x alt_folder: 0 has no suffix, 1 is _A, and from 2 on the
    // number is appended, so variant 1 with the alternative folder is 4, _A4.
    const Case cases[] = {{0, 0, "Obj_Data_B/Obj_7/Char.pcf"},    {1, 0, "Obj_Data_B/Obj_7_A/Char.pcf"},
                          {2, 0, "Obj_Data_B/Obj_7_A2/Char.pcf"}, {0, 1, "Obj_Data_B/Obj_7_A3/Char.pcf"},
                          {1, 1, "Obj_Data_B/Obj_7_A4/Char.pcf"}, {2, 1, "Obj_Data_B/Obj_7_A5/Char.pcf"}};
    for (const Case& c : cases) {
        std::filesystem::create_directories(std::filesystem::path(c.file).parent_path());
        Player[0].Variant = c.variant;
        Player[0].Alt_Folder = c.alt_folder;
        // No path is passed: the folder follows from the player's fields, which must be set before
        // the call.
        Save_Pcf(Model_Table[0]);
        EXPECT_TRUE(std::filesystem::exists(c.file)) << c.file;
    }
    const std::string saved = Read_File("Obj_Data_B/Obj_7/Char.pcf");
    EXPECT_EQ(saved.substr(0, saved.find('\n') + 1),
              "0.000000 1.000000 2.000000 3.000000 4.000000 5.000000 6.000000 7.000000 8.000000 9.000000 "
              "10.000000 11.000000 12.000000 13.000000 14.000000 15.000000 16.000000\n");
    // The player fields still select _A5, but the load names Obj_7, so it picks up the file saved
    // by the first case.
    ASSERT_TRUE(Load(Model_Text(Parts())));
    EXPECT_FLOAT_EQ(Model_Table[0]->Materials[1].Ambient[3], 0.5f);
    EXPECT_FLOAT_EQ(Model_Table[0]->Base_Materials[1].Ambient[3], 111);
}

TEST_F(Model_Files, shadow_mode_2_copies_the_indices_and_reads_the_welds)
{
    Shadow_Mode = 2;
    ASSERT_TRUE(Load(Model_Text(Parts())));
    ASSERT_NE(Model_Table[0]->Shadow_Index_Buffer, nullptr);
    EXPECT_EQ(Indices(Model_Table[0]->Shadow_Index_Buffer)[1], 1);
    // A weld file holds one id per vertex, three for this model, and is scrambled with keys of its
    // own.
    Write_File("Obj_Data_B/Obj_7/Char.msd", Scrambled("5 5 9", Msd_Keys));
    EXPECT_TRUE(Msd_Load(&stand, "Obj_Data_B\\Obj_7\\Char.msd", 7, 0));
    EXPECT_EQ(Model_Table[0]->Welds_Loaded, 1);
    EXPECT_EQ(Model_Table[0]->Weld_Ids[2], 9);

    // Two ids are too few for three vertices. The welds of the load before must be dropped as
    // well, rather than stay behind as if they belonged to this file.
    Write_File("Obj_Data_B/Obj_7/Char.msd", Scrambled("5 5", Msd_Keys));
    EXPECT_FALSE(Msd_Load(&stand, "Obj_Data_B\\Obj_7\\Char.msd", 7, 0));
    EXPECT_EQ(Model_Table[0]->Welds_Loaded, 0);
    EXPECT_EQ(Model_Table[0]->Weld_Ids, nullptr);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(Msd_Load(&stand, "Obj_Data_B\\Obj_7\\None.msd", 7, 0));
    // This message goes to stderr and not to the log. The cast is needed where u8 literals have
    // their own character type, which std::string::find does not take.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(reinterpret_cast<const char*>(u8"Ｓ止まりました")),
              std::string::npos);
}

TEST_F(Model_Files, character_30_casts_no_shadow_from_subset_12)
{
    Shadow_Mode = 2;
    Model_Parts parts = Parts(30);
    // Thirteen materials are the fewest that give a subset 12.
    parts.materials = 13;
    ASSERT_TRUE(Load(Model_Text(parts), 30));
    const Char_Model& m = *Model_Table[0];
    // With all three corners at vertex 0 the triangle has no area and casts nothing, while the
    // index buffer used for drawing keeps its corners.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Indices(m.Shadow_Index_Buffer)[i], 0);
    EXPECT_EQ(Indices(m.Index_Buffer)[2], 2);
}

TEST_F(Model_Files, a_missing_model_is_tried_three_times_and_ends_the_program)
{
    EXPECT_FALSE(Mbd_Load(&stand, "Obj_Data_B\\Obj_7\\None.mbd", 7, 0));
    EXPECT_EQ(log.count("MB_1_0\n"), 3);
    EXPECT_EQ(log.count("もういっちょ\n"), 3);
    EXPECT_EQ(log.count("ReLoad_3:\n"), 1);
    EXPECT_EQ(Quit_Flag, 1);
}

TEST_F(Model_Files, the_unused_fourth_bone_byte_may_hold_anything)
{
    const std::string good = Model_Text(Parts());
    // 838860802 is 50 x 16777216 + 2, and 4278255874 is 255 x 16777216 + 65794, which leaves bones
    // 2, 1 and 1 in the lower bytes. The second value needs an unsigned 32-bit read.
    for (const char* packed : {"838860802", "4278255874"}) { // fourth byte 50, then 255
        std::string text = good;
        text.replace(text.find(" 258 "), 5, std::string(" ") + packed + " ");
        ASSERT_TRUE(Load(text)) << packed;
        EXPECT_EQ(Vertices(*Model_Table[0])[0].Bone_Indices, std::stoul(packed));
        EXPECT_EQ(Quit_Flag, 0);
    }
}

TEST_F(Model_Files, damaged_model_files_are_refused)
{
    const std::string good = Model_Text(Parts());
    // Replaces the first occurrence of `from` in the good file.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // The texture flag 1 followed by the image length; matching both pins the replacement to the
    // length field.
    const std::string image = "\n1\n" + std::to_string(Parts().image_bytes.size()) + "\n";
    struct Case {
        std::string text;
        const char* tag;
    };
    // Each entry damages one place and names the log line expected for it. The packed bone 12802
    // is 50 x 256 + 2, 16711938 is 255 x 65536 + 258, and 4294967296 no longer fits in 32 bits. A
    // subset must end within the model: start 1 plus 3 vertices gives 4, one more than there are.
    // The starts at 9223372036854775807 would overflow a signed 64-bit sum, so adding start and
    // count before checking would not do.
    const Case cases[] = {
        {"", "File_Err\n"},
        {"7", "Vert_Err:0\n"},
        {with("7\n3\n", "7\n0\n"), "Vert_Err:0\n"},
        {with("7\n3\n", "7\n65537\n"), "Vert_Err:65537\n"},
        {with("7\n3\n", "7\n-1\n"), "Vert_Err:-1\n"},
        {good.substr(0, good.find("4 5 6")) + "4 5 6 1 0 0", "VERT_LOAD_ERR:6\n"},
        {with(" 0.25 0.75 258 ", " 0.25 0.75 50 "), "Bone_Err:0\n"},
        {with(" 0.25 0.75 258 ", " 0.25 0.75 12802 "), "Bone_Err:0\n"},   // second byte 50
        {with(" 0.25 0.75 258 ", " 0.25 0.75 16711938 "), "Bone_Err:0\n"}, // third byte 255
        {with(" 0.25 0.75 258 ", " 0.25 0.75 4294967296 "), "Bone_Err:0\n"},
        {with(" 0.25 0.75 258 ", " 0.25 0.75 -1 "), "Bone_Err:0\n"},
        {with("1\n0 1 2\n", "0\n"), "Ind_Err:0\n"},
        {with("1\n0 1 2\n", "99999999\n0 1 2\n"), "Ind_Err:99999999\n"},
        {with("1\n0 1 2\n", "1\n0 -1 2\n"), "Ind_Err_2:-1\n"},
        {with("1\n0 1 2\n", "1\n0 3 2\n"), "Ind_Err_2:3\n"},
        {good.substr(0, good.find("1\n0 1 2\n") + 5), "Ind_Err_2:-1\n"},
        {with("1\n0 1 2\n2\n", "1\n0 1 2\n51\n"), "Mat_Err:51\n"},
        {with("1\n0 1 2\n2\n", "1\n0 1 2\n-2\n"), "Mat_Err:-2\n"},
        {with(image, "\n1\n1500000\n"), "File_Err\n"},
        {with(image, "\n1\n-5\n"), "Mat_Err:0\n"},
        {with(image, "\n1\n999999\n"), "Mat_Err:0\n"},
        {with("0 3 0 1", "1 3 0 1"), "Sub_Err:0\n"},
        {with("0 3 0 1", "0 3 1 1"), "Sub_Err:0\n"},
        {with("0 3 0 1", "0 3 0 -1"), "Sub_Err:0\n"},
        {with("0 3 0 1", "9223372036854775807 1 0 1"), "Sub_Err:0\n"},
        {with("0 3 0 1", "0 3 9223372036854775807 1"), "Sub_Err:0\n"},
        {good.substr(0, good.rfind("2 20")), "Piv_Err:2\n"},
        {good.substr(0, good.size() / 2), "File_Err\n"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps a tag logged by an earlier case from satisfying this
        // one.
        Log_Capture case_log;
        // A failed load can raise the flag, so it is lowered before each case.
        Quit_Flag = 0;
        EXPECT_FALSE(Load(c.text)) << c.text;
        EXPECT_EQ(Model_Table[0]->Loaded, 0);
        EXPECT_EQ(Model_Table[0]->Vertex_Buffer, nullptr);
        EXPECT_NE(case_log.text().find(c.tag), std::string::npos) << c.tag << " in\n" << case_log.text();
    }
    // The same record still takes a good file after all the refusals.
    EXPECT_TRUE(Load(good));
}

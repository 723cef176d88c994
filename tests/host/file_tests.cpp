/*
 * Checks that file names written the Windows way reach their files on a case-sensitive tree, and
 * that the host keeps count of its open streams. The fixture builds a small tree in a temporary
 * directory and makes it the current one, because the tested names are relative.
 */
#include "host/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class path_mapping : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps tests running in parallel out of each other's tree.
        root = fs::temp_directory_path() / ("zorteka_paths_" + std::to_string(::getpid()));
        fs::create_directories(root / "Obj_Data_B" / "Obj_3_A");
        fs::create_directories(root / "Gra");
        std::ofstream(root / "Obj_Data_B" / "Obj_3_A" / "Motion.mot") << "x";
        std::ofstream(root / "Gra" / "Title.dat") << "x";
        previous = fs::current_path();
        fs::current_path(root);
    }
    void TearDown() override
    {
        // Step out first, so that the process is not left in a deleted directory.
        fs::current_path(previous);
        fs::remove_all(root);
    }
    fs::path root, previous;
};

TEST_F(path_mapping, maps_windows_names_onto_the_tree)
{
    struct row {
        const char* written;
        const char* expected;
    };
    const row rows[] = {
        {"Gra\\Title.dat", "Gra/Title.dat"},
        {"Gra\\\\Title.dat", "Gra/Title.dat"},
        {"gra\\title.DAT", "Gra/Title.dat"},
        {"OBJ_DATA_B\\obj_3_a\\MOTION.MOT", "Obj_Data_B/Obj_3_A/Motion.mot"},
        {".\\Gra//Title.dat", "./Gra/Title.dat"},
        {"Gra\\New.txt", "Gra/New.txt"},           // missing file: mapped, case kept, can be created
        {"Nowhere\\Deep\\x.dat", "Nowhere/Deep/x.dat"},
    };
    for (const row& r : rows) EXPECT_EQ(host::map_path(r.written), r.expected) << r.written;
}

TEST_F(path_mapping, counts_streams_and_closes_the_rest)
{
    // Counts are relative to whatever was already open. Three opens give +3, closing a gives +2,
    // and remove_temp_files takes t as well, leaving b at +1 for close_all_files to close and
    // report.
    const int before = host::open_stream_count();
    std::FILE* a = host::open_file("gra\\title.dat", "rb");
    ASSERT_NE(a, nullptr);
    std::FILE* b = host::open_file("Gra\\Title.dat", "rb");
    std::FILE* t = host::temp_file();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(host::open_stream_count(), before + 3);
    host::close_file(a);
    host::remove_temp_files();
    EXPECT_EQ(host::open_stream_count(), before + 1);
    EXPECT_EQ(host::close_all_files(), before + 1);
    EXPECT_EQ(host::open_stream_count(), 0);
    (void)b;
    EXPECT_EQ(host::open_file("Gra\\Missing.dat", "rb"), nullptr);
}

} // namespace

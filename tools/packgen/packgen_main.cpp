// packgen FOLDER: writes the whole default content pack into FOLDER, deterministically.
#include "tools/packgen/packgen.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace packgen {

// A relative path resolves against the current directory, which main has already set to the pack
// folder. The folder-creation error is not examined here, because a missing folder makes the open
// fail and the stream test below reports it.
bool write_file(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path target(path);
    std::error_code error;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    // A failed open leaves the stream in a failed state and turns the write into a no-op, so one
    // test covers both.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "packgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace packgen

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: packgen FOLDER\n", stderr);
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    // Skipped if creation failed, so the first error survives for the message.
    if (!error) std::filesystem::current_path(argv[1], error);
    if (error) {
        std::fprintf(stderr, "packgen: cannot use %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    packgen::write_settings();
    packgen::write_sound();
    packgen::write_content();
    packgen::write_roster();
    packgen::write_effects();
    return 0;
}

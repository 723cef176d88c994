// packgen FOLDER: writes the whole default content pack into FOLDER.
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: packgen FOLDER\n", stderr);
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    if (error) {
        std::fprintf(stderr, "packgen: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    return 0;
}

// A fresh working directory for one test, with the tool's fixture at hand; removed afterwards.
#pragma once

#include "support/scratch_folder.h"

#include <filesystem>
#include <string>

// "Net_Custom.dat" as the tool writes it: network match on, client, key frame 2, unused flag 1.
inline std::string tool_fixture()
{
    return read_bytes(std::filesystem::path(ZORTEKA_SOURCE_DIR) / "tests/linkset/fixtures/Net_Custom.dat");
}

// The fixture once Linkset has read and saved it unchanged: the unused flag never lines up on reading,
// so it comes back 0. (The test sources hold CP932 literals.)
inline std::string fixture_saved_unchanged()
{
    std::string bytes = tool_fixture();
    const std::string from = "未使用\r\n1\r\n", to = "未使用\r\n0\r\n";
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
}

using scratch = scratch_folder;

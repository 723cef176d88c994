// Helpers shared by the model sources; not part of the folder's interface.
#pragma once

#include <cstdint>

// A debug-log tag, formatted like printf.
[[gnu::format(printf, 1, 2)]] void Log_Tag(const char* format, ...);

// Sanity bound on the key count of one motion, so a damaged count cannot ask for gigabytes.
constexpr std::int32_t Max_Motion_Keys = 10000;

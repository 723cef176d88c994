// The sanitizer build runs every code path the normal build runs, but where a test replays the
// same code over many frames or many like cases it runs a shorter form or a spread of the cases
// there: the checkers make each frame many times dearer and catch a fault the first time its code
// runs. The normal build runs every case in full. tests/zorteka_test.cmake sets the definition.
#pragma once

#include <vector>

namespace sanitized_build {

#ifdef ZORTEKA_SANITIZED_BUILD
constexpr bool On = true;
#else
constexpr bool On = false;
#endif

// Of the cases 0 .. count-1 of one table, those this build runs: all of them in the normal build;
// in the sanitizer build `share` of them evenly apart, the first at `offset` (mod count), so that
// tables given different offsets cover different cases.
inline std::vector<int> Spread(int count, int share, int offset)
{
    std::vector<int> cases;
    if (!On || share >= count) {
        for (int i = 0; i < count; ++i) cases.push_back(i);
        return cases;
    }
    for (int k = 0; k < share; ++k) cases.push_back((offset + k * count / share) % count);
    return cases;
}

} // namespace sanitized_build

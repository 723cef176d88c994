/*
 * Maps Windows-style names onto a file system that may be case-sensitive, and tracks the streams
 * it opens. Opening runs the name through map_path, which resolves it folder by folder, then
 * records the stream in one process-wide registry guarded by a mutex. The closing functions take
 * streams out of that registry before calling fclose, so the count and the bulk closers deal only
 * with streams still registered.
 */
#include "host/file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <unordered_set>

namespace host {
namespace {

// Everything in temporary is also in open, and both sets change under the same lock.
struct stream_registry {
    std::mutex lock;
    std::unordered_set<std::FILE*> open;
    std::unordered_set<std::FILE*> temporary;
};

stream_registry& registry()
{
    static stream_registry r;
    return r;
}

bool same_ignoring_case(std::string_view a, std::string_view b)
{
    // The sizes are compared first so that b is not read past its end. The casts are needed
    // because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The entry of `folder` named `name` in any case; `name` itself when there is none.
std::string find_entry(const std::string& folder, const std::string& name)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    if (fs::exists(dir / name, error)) return name;
    // Listing order is unspecified, so of two entries that differ only in case either may win. A
    // folder that cannot be read ends the loop through error.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (same_ignoring_case(entry, name)) return entry;
    }
    return name;
}

} // namespace

std::string map_path(std::string_view path)
{
    std::string slashed;
    slashed.reserve(path.size());
    for (char c : path) {
        const char s = c == '\\' ? '/' : c;
        if (s == '/' && !slashed.empty() && slashed.back() == '/') continue;
        slashed += s;
    }

    std::string result;
    std::size_t start = 0;
    if (!slashed.empty() && slashed[0] == '/') {
        result.push_back('/');
        start = 1;
    }
    bool resolving = true;
    while (start < slashed.size()) {
        std::size_t end = slashed.find('/', start);
        if (end == std::string::npos) end = slashed.size();
        const std::string component = slashed.substr(start, end - start);
        const bool special = component == "." || component == "..";
        const std::string& folder = result;
        std::string entry = component;
        // After the first component that does not exist, the rest are copied without listing
        // folders. With only a folder data present, Data\New\a.txt becomes data/New/a.txt.
        if (resolving && !special) {
            entry = find_entry(folder, component);
            std::error_code error;
            resolving = std::filesystem::exists(std::filesystem::path(folder.empty() ? "." : folder) / entry, error);
        }
        result.append(entry);
        if (end < slashed.size()) result += '/';
        start = end + 1;
    }
    return result;
}

std::FILE* open_file(std::string_view path, const char* mode)
{
    std::FILE* stream = std::fopen(map_path(path).c_str(), mode);
    if (stream) {
        std::lock_guard guard(registry().lock);
        registry().open.insert(stream);
    }
    return stream;
}

int close_file(std::FILE* stream)
{
    if (!stream) return EOF;
    {
        std::lock_guard guard(registry().lock);
        // Erased before fclose, because another thread's fopen may get the same pointer back once
        // the stream is closed, and a later erase would drop that new entry.
        registry().open.erase(stream);
        registry().temporary.erase(stream);
    }
    return std::fclose(stream);
}

std::FILE* temp_file()
{
    std::FILE* stream = std::tmpfile();
    if (stream) {
        std::lock_guard guard(registry().lock);
        registry().open.insert(stream);
        registry().temporary.insert(stream);
    }
    return stream;
}

int open_stream_count()
{
    std::lock_guard guard(registry().lock);
    return static_cast<int>(registry().open.size());
}

int close_all_files()
{
    std::unordered_set<std::FILE*> streams;
    {
        std::lock_guard guard(registry().lock);
        // Swapping the set out lets the slow closing run without the lock. Pointers callers still
        // hold are dangling afterwards and must not go to close_file.
        streams.swap(registry().open);
        registry().temporary.clear();
    }
    for (std::FILE* stream : streams) std::fclose(stream);
    return static_cast<int>(streams.size());
}

void remove_temp_files()
{
    std::unordered_set<std::FILE*> streams;
    {
        std::lock_guard guard(registry().lock);
        streams.swap(registry().temporary);
        // Also dropped from open, or close_all_files would close these streams a second time.
        for (std::FILE* stream : streams) registry().open.erase(stream);
    }
    // A tmpfile stream is unlinked already; closing it releases the storage.
    for (std::FILE* stream : streams) std::fclose(stream);
}

bool file_exists(std::string_view path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(map_path(path), error);
}

} // namespace host

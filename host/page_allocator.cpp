#include "host/page_allocator.h"

#include <sys/mman.h>

#include <new>

namespace host {

namespace {

// Smaller blocks cost the heap little to keep, and a mapping of their own would cost more. Four
// pages: a texture's resampling rows and its smaller levels add up to a few hundred kilobytes that a
// worker's heap would otherwise keep.
constexpr std::size_t smallest_mapped = 16 * 1024;

} // namespace

void* allocate_pages(std::size_t bytes)
{
    if (bytes < smallest_mapped)
        return ::operator new(bytes);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    return block;
}

void free_pages(void* block, std::size_t bytes)
{
    if (bytes < smallest_mapped)
        ::operator delete(block);
    else
        munmap(block, bytes);
}

} // namespace host

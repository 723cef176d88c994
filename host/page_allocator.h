// Large blocks taken straight from the system and given back the moment they are freed. The C heap
// keeps what a thread frees for that thread's own arena, up to a high-water mark that grows with the
// largest blocks it has freed, so image work spread over a pool would leave every worker holding
// megabytes that nothing else can use. Blocks of a few pages or fewer go through the heap as usual.
#pragma once

#include <cstddef>
#include <vector>

namespace host {

void* allocate_pages(std::size_t bytes);
void free_pages(void* block, std::size_t bytes);

template <class T>
struct page_allocator {
    using value_type = T;

    page_allocator() = default;
    template <class U>
    page_allocator(const page_allocator<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(allocate_pages(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) { free_pages(block, n * sizeof(T)); }

    template <class U>
    bool operator==(const page_allocator<U>&) const { return true; }
};

template <class T>
using page_vector = std::vector<T, page_allocator<T>>;

} // namespace host

#pragma once
// The sanitizer allocator's calls the memory tests ask: who owns a block,
// how large it is, and hooks told of each allocation and release. clang
// declares them in <sanitizer/allocator_interface.h>; gcc's runtime has the
// same calls without that header.

#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
#include <cstddef>
extern "C" {
int __sanitizer_get_ownership(const volatile void* p);
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*));
}
#endif

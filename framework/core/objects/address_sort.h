#pragma once
// Private to the library: putting a list of addresses in order when it is
// mostly in order already. The objects a file makes are allocated one after
// another, so the lists of them a read gathers (the watchers of a display
// entry, the heirs of a template, the figures referencing it) come in long
// ascending runs, broken where the allocator reused memory freed before;
// std::sort paid n log n for them all the same. Merging the runs pays
// n log r for r runs, and a list that is in no such order (more than a run
// for every 32 entries) is sorted by the addresses' bytes, least first: a
// few passes over the list, where std::sort compared n log n times.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "opf/large_blocks.h"

namespace opf {

// Merges the ascending runs [first, middle) and [middle, last) in place,
// the first moved out to `buffer` (room for it) and taken from there;
// stable: of equal entries, the first run's go first.
template <class It, class Buffer, class Less>
void merge_through(It first, It middle, It last, Buffer buffer, Less less) {
    const Buffer buffer_end = std::move(first, middle, buffer);
    Buffer from_first = buffer;
    It from_second = middle;
    It out = first;
    while (from_first != buffer_end && from_second != last) {
        if (less(*from_second, *from_first))
            *out++ = std::move(*from_second++);
        else
            *out++ = std::move(*from_first++);
    }
    std::move(from_first, buffer_end, out);
}

// What a sort needs beside the list: where the runs start, and room to
// merge them. A caller that sorts many lists in a row (a resolve, one list
// per object referenced) keeps one, so that the memory is taken once rather
// than from the heap and back for every list.
template <class It>
struct ascending_runs_scratch {
    using value = typename std::iterator_traits<It>::value_type;
    std::vector<It> bounds;
    std::vector<value, large_blocks::allocator<value>> buffer;
};

// Sorts the addresses [first, first + size) by their bytes, least
// significant first, through `buffer` (room for them): each byte's pass is
// stable, so the last leaves them in order. The bytes are counted from the
// lowest bit in which the addresses differ (objects are aligned: their
// lowest bits never do), so the bits that differ take as few passes as they
// fill; the high bits every address shares take none. One walk over the
// addresses counts the values of every byte at once.
template <class Address>
void sort_addresses_by_bytes(Address* first, std::size_t size, Address* buffer) {
    const auto key = [](Address a) { return reinterpret_cast<std::uintptr_t>(a); };
    std::uintptr_t any = 0;
    std::uintptr_t every = ~std::uintptr_t{0};
    for (std::size_t i = 0; i < size; ++i) {
        any |= key(first[i]);
        every &= key(first[i]);
    }
    const std::uintptr_t differing = any ^ every;
    if (differing == 0) return;
    const unsigned lowest = static_cast<unsigned>(std::countr_zero(differing));
    const unsigned bytes = (static_cast<unsigned>(std::bit_width(differing)) - lowest + 7) / 8;
    std::array<std::array<std::size_t, 256>, sizeof(std::uintptr_t)> starts;
    for (unsigned b = 0; b < bytes; ++b) starts[b].fill(0);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uintptr_t k = key(first[i]) >> lowest;
        for (unsigned b = 0; b < bytes; ++b) ++starts[b][(k >> (8 * b)) & 0xFFu];
    }
    Address* from = first;
    Address* to = buffer;
    for (unsigned b = 0; b < bytes; ++b) {
        const unsigned shift = lowest + 8 * b;
        // Each value's count becomes where its addresses start.
        std::size_t at = 0;
        for (std::size_t& start : starts[b]) at += std::exchange(start, at);
        for (std::size_t i = 0; i < size; ++i) to[starts[b][(key(from[i]) >> shift) & 0xFFu]++] = from[i];
        std::swap(from, to);
    }
    if (from != first) std::copy(from, from + size, first);
}

// Whether `Less` puts addresses of type `Address` in the order of their
// bytes: std::less of the address or of the address of a const object (the
// order a back-link list compares in), or the generic one.
template <class Address, class Less>
constexpr bool orders_by_address_bytes =
    std::is_pointer_v<Address> &&
    (std::is_same_v<Less, std::less<Address>> ||
     std::is_same_v<Less, std::less<const std::remove_pointer_t<Address>*>> || std::is_same_v<Less, std::less<>>);

template <class It, class Less>
void sort_ascending_runs(It first, It last, Less less, ascending_runs_scratch<It>& scratch) {
    const std::ptrdiff_t size = last - first;
    if (size < 2) return;
    const std::size_t most_runs = static_cast<std::size_t>(std::max<std::ptrdiff_t>(8, size / 32));
    It at = std::is_sorted_until(first, last, less);
    // Most lists a read gathers are short and in order already: they take no
    // list of runs.
    if (at == last) return;
    // Where each run starts, and the end.
    std::vector<It>& bounds = scratch.bounds;
    bounds.assign(1, first);
    for (; at != last; at = std::is_sorted_until(at, last, less)) {
        if (bounds.size() >= most_runs) {
            using value = typename std::iterator_traits<It>::value_type;
            // Addresses in the order std::less gives them: their bytes.
            if constexpr (orders_by_address_bytes<value, Less>) {
                if (scratch.buffer.size() < static_cast<std::size_t>(size))
                    scratch.buffer.resize(static_cast<std::size_t>(size));
                sort_addresses_by_bytes(std::to_address(first), static_cast<std::size_t>(size), scratch.buffer.data());
            } else {
                std::sort(first, last, less);
            }
            return;
        }
        bounds.push_back(at);
    }
    bounds.push_back(last);
    // Neighbouring runs merge in pairs until one is left, through one buffer:
    // std::inplace_merge took a buffer of its own for every pair, fresh pages
    // each time for the long lists of a large file.
    if (scratch.buffer.size() < static_cast<std::size_t>(size)) scratch.buffer.resize(static_cast<std::size_t>(size));
    while (bounds.size() > 2) {
        std::size_t kept = 0;
        std::size_t i = 0;
        for (; i + 2 < bounds.size(); i += 2) {
            merge_through(bounds[i], bounds[i + 1], bounds[i + 2], scratch.buffer.begin(), less);
            bounds[kept++] = bounds[i];
        }
        for (; i < bounds.size(); ++i) bounds[kept++] = bounds[i];
        bounds.resize(kept);
    }
}

template <class It, class Less>
void sort_ascending_runs(It first, It last, Less less) {
    ascending_runs_scratch<It> scratch;
    sort_ascending_runs(first, last, less, scratch);
}

}  // namespace opf

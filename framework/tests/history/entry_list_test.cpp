// The history's list of entries against a vector doing the same: every way
// the history changes it (entries added and taken back one by one, the
// oldest dropped by a trim, emptied and filled again, replaced by what a
// file read), over sizes that move it from a block of the heap to a mapping
// of its own and grow that mapping several times.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"

#include "history/entry_list.h"

namespace {

using opf::entry_list;
using opf::message_impl;

struct list_step {
    enum kind { push, pop, drop_oldest, clear, assign, reserve } what;
    std::size_t count;
};

struct list_case {
    const char* name;
    std::vector<list_step> steps;
};

// The list never reads what its entries point to: numbers stand for them.
message_impl* entry(std::size_t n) { return reinterpret_cast<message_impl*>(std::uintptr_t{n} * 8 + 8); }

const list_case list_cases[] = {
    {"grown from the heap into a mapping and on", {{list_step::push, 300000}}},
    {"taken back below the first mapping and grown again",
     {{list_step::push, 100000}, {list_step::pop, 90000}, {list_step::push, 200000}}},
    {"the oldest dropped from a mapping, then more",
     {{list_step::push, 100000},
      {list_step::drop_oldest, 60000},
      {list_step::push, 100000},
      {list_step::drop_oldest, 140000},
      {list_step::push, 10}}},
    {"emptied and filled again", {{list_step::push, 70000}, {list_step::clear, 0}, {list_step::push, 140000}}},
    {"replaced by a long list, then grown",
     {{list_step::push, 10}, {list_step::assign, 250000}, {list_step::push, 50000}}},
    {"replaced by nothing", {{list_step::push, 40000}, {list_step::assign, 0}, {list_step::push, 3}}},
    {"room made first, then one more", {{list_step::reserve, 100000}, {list_step::push, 100001}}},
};

class EntryListTest : public ::testing::TestWithParam<list_case> {};

TEST_P(EntryListTest, HoldsWhatAVectorHolds) {
    entry_list list;
    std::vector<message_impl*> expected;
    std::size_t next = 0;
    for (std::size_t at = 0; at < GetParam().steps.size(); ++at) {
        const list_step& s = GetParam().steps[at];
        switch (s.what) {
        case list_step::push:
            for (std::size_t k = 0; k < s.count; ++k) {
                list.push_back(entry(next));
                expected.push_back(entry(next++));
            }
            break;
        case list_step::pop:
            for (std::size_t k = 0; k < s.count; ++k) {
                list.pop_back();
                expected.pop_back();
            }
            break;
        case list_step::drop_oldest:
            list.erase_front(s.count);
            expected.erase(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(s.count));
            break;
        case list_step::clear:
            list.clear();
            expected.clear();
            break;
        case list_step::assign: {
            std::vector<message_impl*> read;
            for (std::size_t k = 0; k < s.count; ++k) read.push_back(entry(next++));
            list.assign(read);
            expected = read;
            break;
        }
        case list_step::reserve: list.reserve(s.count); break;
        }
        ASSERT_EQ(list.size(), expected.size()) << "step " << at;
        ASSERT_EQ(list.empty(), expected.empty()) << "step " << at;
        ASSERT_TRUE(std::equal(list.begin(), list.end(), expected.begin(), expected.end())) << "step " << at;
        if (!expected.empty()) {
            ASSERT_EQ(list.front(), expected.front()) << "step " << at;
            ASSERT_EQ(list.back(), expected.back()) << "step " << at;
            ASSERT_EQ(list[expected.size() / 2], expected[expected.size() / 2]) << "step " << at;
        }
        ASSERT_EQ(list.view().size(), expected.size()) << "step " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EntryListTest, ::testing::ValuesIn(list_cases), opf_test::case_name<list_case>);

}  // namespace

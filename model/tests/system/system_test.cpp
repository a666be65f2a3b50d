#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "nbx/system.h"

namespace {

using nbx::NBXSystem;

TEST(System, ConstructionAndAccessors) {
    const NBXSystem empty;
    EXPECT_EQ(empty.type(), 0u);
    EXPECT_EQ(empty.version(), 0);
    EXPECT_EQ(empty.subVersion(), 0);
    EXPECT_EQ(empty.subSubVersion(), 0);
    EXPECT_EQ(empty.iteratorPos(), 0);

    NBXSystem oracle(62, 11, 2, 0);
    EXPECT_EQ(oracle.type(), 62u);
    EXPECT_EQ(oracle.version(), 11);
    EXPECT_EQ(oracle.subVersion(), 2);
    EXPECT_EQ(oracle.subSubVersion(), 0);
    EXPECT_EQ(oracle.iteratorPos(), 0);
    oracle.setType(343);
    oracle.setVersion(12);
    oracle.setSubVersion(1);
    oracle.setSubSubVersion(-3);
    oracle.setIteratorPos(7);
    EXPECT_EQ(oracle, NBXSystem(343, 12, 1, -3));
    EXPECT_EQ(oracle.iteratorPos(), 7);
    EXPECT_EQ(NBXSystem(oracle).iteratorPos(), 7);  // a copy takes all five fields
}

TEST(System, EqualityIgnoresTheIteratorPosition) {
    const NBXSystem a(62, 11, 2, 0);
    NBXSystem b(a);
    b.setIteratorPos(5);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    for (const NBXSystem& other :
         {NBXSystem(61, 11, 2, 0), NBXSystem(62, 10, 2, 0), NBXSystem(62, 11, 1, 0), NBXSystem(62, 11, 2, 1)}) {
        EXPECT_FALSE(a == other);
        EXPECT_TRUE(a != other);
    }
}

TEST(System, AssignmentKeepsTheTargetsIteratorPosition) {
    NBXSystem a(1, 2, 3, 4);
    a.setIteratorPos(9);
    NBXSystem b(5, 6, 7, 8);
    b.setIteratorPos(2);
    a = b;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.iteratorPos(), 9);
    NBXSystem& self = a;
    a = self;
    EXPECT_EQ(a, NBXSystem(5, 6, 7, 8));
    EXPECT_EQ(a.iteratorPos(), 9);
}

// Ordered by type, then the three versions: a record is never less than
// itself, and of two different records exactly one is less.
TEST(System, OrderIsByTypeThenVersions) {
    struct case_row {
        NBXSystem left;
        NBXSystem right;
        bool less;
    };
    const case_row cases[] = {
        {NBXSystem(1, 5, 0, 0), NBXSystem(2, 1, 0, 0), true},
        {NBXSystem(2, 1, 0, 0), NBXSystem(1, 5, 0, 0), false},
        {NBXSystem(2, 1, 9, 9), NBXSystem(2, 2, 0, 0), true},
        {NBXSystem(2, 2, 0, 0), NBXSystem(2, 1, 9, 9), false},
        {NBXSystem(2, 2, 1, 5), NBXSystem(2, 2, 2, 0), true},
        {NBXSystem(2, 2, 2, 0), NBXSystem(2, 2, 2, 1), true},
        {NBXSystem(2, 2, 2, -1), NBXSystem(2, 2, 2, 0), true},            // versions compare signed
        {NBXSystem(4000000000u, 0, 0, 0), NBXSystem(1, 0, 0, 0), false},  // the type unsigned
        {NBXSystem(2, 2, 2, 2), NBXSystem(2, 2, 2, 2), false},
    };
    for (const case_row& c : cases) EXPECT_EQ(c.left < c.right, c.less);
}

TEST(System, OrderIsAStrictWeakOrderOverEveryPair) {
    std::vector<NBXSystem> all;
    for (std::uint32_t type : {1u, 2u, 4000000000u})
        for (int version : {-1, 0, 3})
            for (int sub : {0, 1})
                for (int subsub : {-2, 0}) all.emplace_back(type, version, sub, subsub);
    for (const NBXSystem& a : all) {
        EXPECT_FALSE(a < a);
        for (const NBXSystem& b : all) {
            EXPECT_FALSE(a < b && b < a);
            EXPECT_EQ(!(a < b) && !(b < a), a == b);
            for (const NBXSystem& c : all) {
                if (a < b && b < c) {
                    EXPECT_TRUE(a < c);
                }
            }
        }
    }
    std::set<NBXSystem> keyed(all.begin(), all.end());
    EXPECT_EQ(keyed.size(), all.size());
    keyed.insert(NBXSystem(2, 3, 1, 0));  // already there
    EXPECT_EQ(keyed.size(), all.size());
    EXPECT_TRUE(std::is_sorted(keyed.begin(), keyed.end()));
}

}  // namespace

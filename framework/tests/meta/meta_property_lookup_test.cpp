// A meta type finds its properties by id whatever the id: the registered
// (small) ids through a table, larger ones (user-defined properties) by a
// search; inherited and own ones alike, and again after the type changed.

#include <cstdint>

#include <gtest/gtest.h>

#include "opf/framework.h"
#include "opf/meta_model.h"
#include "test_meta_model.h"

namespace {

using namespace opf;

TEST(MetaPropertyLookup, FindsEveryPropertyByIdAndNothingElse) {
    opf_test::ensure_test_framework();
    meta_model mm{5, "Scratch", ""};
    meta_object* base = mm.add_meta_object(100, "Base", "", "");
    meta_object* derived = mm.add_meta_object(101, "Derived", "", "");
    ASSERT_NE(base->add_property(1, "One", datatype::string, ""), nullptr);
    ASSERT_NE(base->add_property(4095, "Last small", datatype::integer, ""), nullptr);
    ASSERT_NE(derived->add_property(700, "Own", datatype::integer, ""), nullptr);
    ASSERT_NE(derived->add_property(4096, "First large", datatype::integer, ""), nullptr);
    ASSERT_NE(derived->add_property(50001, "User defined", datatype::string, ""), nullptr);
    derived->add_base(base);

    struct lookup_case {
        std::uint32_t id;
        bool found;
    };
    const lookup_case cases[] = {{0, false},    {1, true},      {2, false},          {699, false},  {700, true},
                                 {4094, false}, {4095, true},   {4096, true},        {4097, false}, {50000, false},
                                 {50001, true}, {50002, false}, {0xFFFFFFFFu, false}};
    for (const lookup_case& c : cases) {
        const meta_property* p = derived->property(c.id);
        EXPECT_EQ(p != nullptr, c.found) << "id " << c.id;
        if (p != nullptr) {
            EXPECT_EQ(p->id(), c.id);
        }
    }

    // A property added later is found, one taken away no longer.
    ASSERT_NE(derived->add_property(2, "Two", datatype::integer, ""), nullptr);
    ASSERT_NE(derived->property(2), nullptr);
    EXPECT_EQ(derived->property(2)->id(), 2u);
    derived->remove_base(base);
    EXPECT_EQ(derived->property(1), nullptr);
    EXPECT_EQ(derived->property(4095), nullptr);
    ASSERT_NE(derived->property(700), nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "test_meta_model.h"

namespace {

using namespace opf;
using opf_test::attr_reportable;

struct MetaFilterTest : ::testing::Test {
    static meta_model& built() {
        opf_test::ensure_test_framework();
        return framework::instance().meta_model();
    }
    meta_model& mm = built();
    meta_object& table = *mm.meta_object(opf_test::type::table);
    meta_object& column = *mm.meta_object(opf_test::type::column);

    static meta_filter_ptr reportable(bool v, bool check_owner = false) {
        return factor(attr_reportable, bool_property(v), check_owner);
    }
    static meta_filter_ptr deprecated(bool v) { return factor(meta_attr::deprecated, bool_property(v)); }
};

TEST_F(MetaFilterTest, LeafOnMetaObjects) {
    EXPECT_TRUE(reportable(true)->evaluate(table));
    EXPECT_FALSE(reportable(false)->evaluate(table));
    // "Column" has no value at all: the leaf is false, its negation true.
    EXPECT_FALSE(reportable(true)->evaluate(column));
    EXPECT_FALSE(reportable(false)->evaluate(column));
    EXPECT_TRUE(negate(reportable(true))->evaluate(column));
}

TEST_F(MetaFilterTest, InheritedAttributeReachesDerivedType) {
    const meta_object& view = *mm.meta_object(opf_test::type::view);
    EXPECT_TRUE(reportable(true)->evaluate(view));
}

TEST_F(MetaFilterTest, ValueOfAnotherClassNeverMatches) {
    EXPECT_FALSE(factor(attr_reportable, int_property(1))->evaluate(table));
}

TEST_F(MetaFilterTest, Combinations) {
    struct row {
        const char* what;
        meta_filter_ptr filter;
        bool on_table;
        bool on_column;
    };
    row rows[] = {
        {"or of absent and not-absent", either(reportable(true), negate(deprecated(true))), true, true},
        {"and short-circuits", both(reportable(true), negate(deprecated(true))), true, false},
        {"not of and", negate(both(reportable(true), reportable(true))), false, true},
        {"or of two absent", either(deprecated(true), reportable(false)), false, false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(r.filter->evaluate(table), r.on_table) << r.what;
        EXPECT_EQ(r.filter->evaluate(column), r.on_column) << r.what;
    }
}

TEST_F(MetaFilterTest, CheckOwnerOnMetaProperty) {
    const meta_property& comment = *table.property(opf_test::prop::comment);
    // The property has no value of its own; its meta type says true.
    EXPECT_FALSE(reportable(true, false)->evaluate(comment));
    EXPECT_TRUE(reportable(true, true)->evaluate(comment));
}

TEST_F(MetaFilterTest, CompositionFallsBackToChildType) {
    const meta_composition& tables = *mm.meta_object(opf_test::type::container)->composition(opf_test::type::table);
    EXPECT_TRUE(reportable(true)->evaluate(tables));
    const meta_composition& columns = *table.composition(opf_test::type::column);
    EXPECT_FALSE(reportable(true)->evaluate(columns));
}

TEST_F(MetaFilterTest, UserDefinedFilter) {
    user_defined_meta_filter f;
    EXPECT_FALSE(f.evaluate(table));
    meta_model scratch(7, "Scratch", "");
    meta_object* udp_type = scratch.add_meta_object(50001, "Mine", "", "");
    EXPECT_TRUE(f.evaluate(*udp_type));
    const meta_object& udp = *mm.meta_object(meta_type::user_defined_property);
    EXPECT_TRUE(f.evaluate(*udp.property(property_id::udp_id)));
    EXPECT_FALSE(f.evaluate(*udp.property(property_id::name)));
}

}  // namespace

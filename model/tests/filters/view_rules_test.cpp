// Which properties a view may have as its own settings and its database decide.

#include <gtest/gtest.h>

#include "filter_model.h"
#include "tables/dependency_decisions.h"

namespace {

using nbx::tables::decisions::viewAllowsPropToBeSet;
constexpr std::uint32_t row_movement = 165;
constexpr std::uint32_t table_kind = 304;
constexpr std::uint32_t select_type = 41;
constexpr std::uint32_t with_oid = 593;
constexpr std::uint32_t oid_attributes = 594;
constexpr std::uint32_t supertype = 595;
constexpr std::uint32_t with_check = 614;
constexpr std::uint32_t with_check_option = 743;
constexpr std::uint32_t under_table = 866;
constexpr std::uint32_t oid_column_name = 867;
constexpr std::uint32_t extend_subview = 905;
constexpr std::uint32_t unchecked_oid = 906;
constexpr std::uint32_t oracle = 62;
constexpr std::uint32_t db2 = 210;
constexpr std::uint32_t db2_zos = 228;

struct allowed {
    std::uint32_t property;
    bool expected;
};

void expectAllowed(opf::object* view, const std::vector<allowed>& cases, const char* when) {
    for (const allowed& k : cases)
        EXPECT_EQ(viewAllowsPropToBeSet(view, k.property), k.expected) << when << " " << k.property;
}

TEST(ViewRules, ObjectViewsAloneHaveOIDSettings) {
    nbx_test::filter_model m(oracle);
    opf::object* view = m.make(nbx_test::view_type, nullptr, "V");
    expectAllowed(view,
                  {{with_oid, false},
                   {oid_attributes, false},
                   {supertype, false},
                   {extend_subview, false},
                   {unchecked_oid, false},
                   {row_movement, true},
                   {with_check, true},
                   {1, true}},
                  "a relational view");
    ASSERT_TRUE(m.set(view, table_kind, opf::short_property(1)));
    expectAllowed(view, {{with_oid, true}, {oid_attributes, true}, {supertype, false}}, "an object view");
    ASSERT_TRUE(m.set(view, with_oid, opf::bool_property(false)));
    expectAllowed(view, {{oid_attributes, false}, {supertype, true}}, "an object view without OID");
    opf::object* table = m.make(nbx_test::table_type, nullptr, "T");
    ASSERT_TRUE(m.set(view, under_table, opf::reference_property(table)));
    ASSERT_TRUE(m.set(view, oid_column_name, opf::string_property("OID")));
    expectAllowed(view, {{extend_subview, true}, {unchecked_oid, true}}, "a subview");
}

TEST(ViewRules, DB2DecidesRowMovementAndCheckOptions) {
    nbx_test::filter_model luw(db2);
    opf::object* view = luw.make(nbx_test::view_type, nullptr, "V");
    // A new view has its core select from the start.
    expectAllowed(view, {{row_movement, false}, {with_check, true}}, "DB2 LUW, one select");
    luw.make(select_type, view);
    expectAllowed(view, {{row_movement, true}}, "DB2 LUW, two selects");

    nbx_test::filter_model zos(db2_zos);
    opf::object* zview = zos.make(nbx_test::view_type, nullptr, "V");
    expectAllowed(zview, {{with_check, false}}, "DB2 for z/OS without check option");
    ASSERT_TRUE(zos.set(zview, with_check_option, opf::bool_property(true)));
    expectAllowed(zview, {{with_check, true}}, "DB2 for z/OS with check option");
}

}  // namespace

// Finding columns by name, the columns' check, and the relations and tables
// around a table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/tables/table_base.h"
#include "hooks/tables/table_check_constraint.h"
#include "hooks/tables/table_or_view.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"

namespace {

using nbx::tables::NBXTableBase;
namespace type = nbx::meta_type;

constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t type_kind = 227;

TEST(TableNavigation, ColumnsAreFoundByDottedAndQuotedNames) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(62), nullptr);  // Oracle: object-typed columns own sub-columns
    opf::object* address_type = m.create(type::type, nullptr, "ADDRESS_T");
    ASSERT_TRUE(m.set(address_type, type_kind, opf::int_property(2)));
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* address = m.create(type::column, table, "Address");
    ASSERT_TRUE(m.set(address, datatype, opf::reference_property(address_type)));
    opf::object* street = m.create(type::column, address, "STREET");
    opf::object* id = m.create(type::column, table, "ID");
    m.commit();
    struct lookup {
        const char* name;
        bool first_level_only;
        opf::object* expected;
    };
    const lookup lookups[] = {
        {"id", false, id},
        {"\"ADDRESS\"", false, address},
        {"address.street", false, street},
        {"address.street", true, address},
        {"address.city", false, nullptr},
        {"", false, nullptr},
        {"IDX", false, nullptr},
    };
    for (const lookup& l : lookups) {
        EXPECT_EQ(NBXTableBase::column(table, l.name, nullptr, l.first_level_only), l.expected) << l.name;
    }
    EXPECT_EQ(NBXTableBase::column(table, "ID", id, false), nullptr) << "the excluded column";
}

// While the compare engine answers names from the list it took, a column is
// found by the name the list holds, not by the name it has since taken.
TEST(TableNavigation, ColumnsAreFoundByTheNamesTheCompareEngineTook) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* id = m.create(type::column, table, "ID");
    opf::object* other = m.create(type::column, table, "Other");
    m.commit();
    opf::cached_names taken;
    taken.refresh(table);
    ASSERT_TRUE(m.set(id, 1, opf::string_property("Key")));
    m.commit();
    {
        const opf::name_cache_scope compare(taken);
        EXPECT_EQ(NBXTableBase::column(table, "id", nullptr, true), id) << "the name taken";
        EXPECT_EQ(NBXTableBase::column(table, "key", nullptr, true), nullptr) << "the name since";
        EXPECT_EQ(NBXTableBase::column(table, "OTHER", nullptr, true), other);
    }
    EXPECT_EQ(NBXTableBase::column(table, "key", nullptr, true), id);
    EXPECT_EQ(NBXTableBase::column(table, "id", nullptr, true), nullptr);
    EXPECT_EQ(NBXTableBase::column(table, "OTHER", nullptr, true), other);
}

TEST(TableNavigation, ATableWithoutColumnsSaysSo) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    m.commit();
    std::string text = "first";
    EXPECT_FALSE(NBXTableBase::checkHasColumns(table, &text));
    EXPECT_EQ(text, "first\nTable T does not have any Columns.");
    ASSERT_NE(m.create(type::column, table, "ID"), nullptr);
    EXPECT_TRUE(NBXTableBase::checkHasColumns(table, nullptr));
}

TEST(TableNavigation, ParentTablesAreListedOncePerRelation) {
    nbx_test::object_test_model m;
    opf::object* parent = m.create(type::table, nullptr, "P");
    opf::object* child = m.create(type::table, nullptr, "C");
    for (int i = 0; i < 2; ++i) {
        opf::object* relation = m.create(type::relation, child);
        ASSERT_TRUE(m.set(relation, parent_table, opf::reference_property(parent)));
    }
    m.commit();
    std::vector<opf::object*> parents;
    NBXTableBase::allParentTables(child, parents, false);
    EXPECT_EQ(parents, (std::vector<opf::object*>{parent, parent}));
    parents.clear();
    NBXTableBase::allParentTables(child, parents, true);
    EXPECT_EQ(parents, (std::vector<opf::object*>{parent}));
    std::vector<opf::object*> children;
    NBXTableBase::childRelations(parent, children);
    NBXTableBase::childRelations(parent, children);
    EXPECT_EQ(children.size(), 2u) << "each relation once";
}

TEST(TableNavigation, TableCheckConstraintsAndTheirTemplatesAreToldApart) {
    using nbx::tables::NBXTableCheckConstraint;
    using nbx::tables::NBXTableCheckConstraintDomain;
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "C");
    struct kind_case {
        const char* what;
        const opf::object* o;
        bool constraint;
        bool constraint_or_template;
    };
    const kind_case cases[] = {
        {"table check constraint", m.create(type::table_check_constraint, table), true, true},
        {"its template", m.create(type::table_check_constraint_template), false, true},
        {"column check constraint", m.create(type::column_check_constraint, column), false, false},
        {"column check constraint template", m.create(type::column_check_constraint_template), false, false},
        {"table", table, false, false},
        {"null", nullptr, false, false},
    };
    for (const kind_case& c : cases) {
        if (c.o == nullptr && std::string(c.what) != "null") ADD_FAILURE() << "could not create a " << c.what;
        EXPECT_EQ(NBXTableCheckConstraint::isTableCheckConstraint(c.o), c.constraint) << c.what;
        EXPECT_EQ(NBXTableCheckConstraintDomain::isTableCheckConstraintDomain(c.o), c.constraint_or_template) << c.what;
    }
}

TEST(TableNavigation, TablesOrViewsAreTheTableKindsAndEveryKindOfView) {
    using nbx::tables::NBXTableOrView;
    const std::uint32_t tables_or_views[] = {
        type::table, type::materialized_view,       type::internal_table, type::type_table,
        type::view,  type::common_table_expression, type::internal_view};
    for (const std::uint32_t t : tables_or_views) EXPECT_TRUE(NBXTableOrView::isTableOrView(t)) << t;
    const std::uint32_t others[] = {type::table_template, type::view_template, type::select, type::column, 0};
    for (const std::uint32_t t : others) EXPECT_FALSE(NBXTableOrView::isTableOrView(t)) << t;

    nbx_test::object_test_model m;
    EXPECT_TRUE(NBXTableOrView::isTableOrView(m.create(type::view, nullptr, "V")));
    EXPECT_FALSE(NBXTableOrView::isTableOrView(m.create(type::table_template)));
    EXPECT_FALSE(NBXTableOrView::isTableOrView(static_cast<const opf::object*>(nullptr)));
}

}  // namespace

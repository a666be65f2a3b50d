// Tables between relational and typed: the change of 304 Type and what
// comes and goes with it, the refusals the host is told about, the filter
// of the typed tables of a Type, and the typed-table rules of 107.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/keys/key_constraint.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "validate_invariant.h"

namespace {

using nbx::NBXObject;
using nbx::tables::NBXTable;
using nbx::tables::NBXTableOrMView;
using nbx::tables::NBXTableOrView;
using nbx::tables::NBXTableOrViewDomain;
namespace type = nbx::meta_type;
namespace exc = nbx::NBXException;

constexpr std::uint32_t table_type_change_test_type_kind = 227;
constexpr std::uint32_t table_type_change_test_datatype = 236;
constexpr std::uint32_t table_type_change_test_extends_type = 239;
constexpr std::uint32_t table_type_change_test_table_type = 304;
constexpr std::uint32_t table_type_change_test_pk_is_object_id = 365;
constexpr std::uint32_t table_type_change_test_under_table = 866;
constexpr std::uint32_t table_type_change_test_oid_column_name = 867;
constexpr std::uint32_t table_type_change_test_parent_table = 57;

constexpr std::uint32_t table_type_change_test_oracle = 62;

::testing::AssertionResult tableTypeChangeTestSameModel(const std::string& now, const std::string& before) {
    if (now.size() == before.size() && now.substr(0, 16) == before.substr(0, 16) &&
        now.substr(20) == before.substr(20)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the model files differ";
}

// Records what the host is told through message boxes while it lives.
struct told_host {
    told_host() {
        exc::setExceptionHandler(exc::MessageBox, [this](exc::exception_data& data) {
            if (auto* box = dynamic_cast<exc::NBXMessageBoxException*>(&data)) texts.push_back(box->text());
            return 0;
        });
    }
    ~told_host() { exc::setExceptionHandler(exc::MessageBox, {}); }
    told_host(const told_host&) = delete;
    told_host& operator=(const told_host&) = delete;
    std::vector<std::string> texts;
};

std::vector<std::string> columnNames(const opf::object* table) {
    std::vector<opf::object*> columns;
    opf::children_by_type(table, columns, type::column);
    std::vector<std::string> names;
    for (const opf::object* column : columns) names.push_back(NBXObject::stringProp(column, 1));
    return names;
}

// Oracle: P(ID) with a primary key, C(X) with a relation from P, so that C
// has the foreign-key column ID.
struct parent_and_child {
    parent_and_child() {
        EXPECT_NE(m.useDatabase(table_type_change_test_oracle), nullptr);
        parent = m.create(type::table, nullptr, "P");
        opf::object* id = m.create(type::column, parent, "ID");
        opf::object* key = NBXTableOrViewDomain::createPkConstraint(parent);
        EXPECT_TRUE(nbx::keys::NBXKeyConstraint::addColumn(key, id));
        child = m.create(type::table, nullptr, "C");
        m.create(type::column, child, "X");
        relation = m.create(type::relation, child, "R");
        EXPECT_TRUE(m.set(relation, table_type_change_test_parent_table, opf::reference_property(parent)));
        EXPECT_TRUE(nbx::relations::NBXTableOrViewRelation::setParentKey(relation, key));
        m.commit();
    }
    nbx_test::object_test_model m;
    opf::object* parent = nullptr;
    opf::object* child = nullptr;
    opf::object* relation = nullptr;
};

TEST(TableTypeChange, ATableWithForeignKeyColumnsStaysRelationalAndTheHostIsToldWhy) {
    parent_and_child f;
    ASSERT_TRUE(NBXTableOrView::hasFKs(f.child));
    const std::string before = f.m.bytes();
    told_host host;
    f.m.begin();
    EXPECT_FALSE(f.child->set_property(table_type_change_test_table_type, opf::short_property(1)));
    f.m.model().rollback_all_transactions();
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0],
              "Attempting to change the type of table " + opf::object_full_path_name(f.child) +
                  ":\n\nOperation disallowed since the table has incoming relations which require foreign keys.");
    EXPECT_TRUE(tableTypeChangeTestSameModel(f.m.bytes(), before));
    EXPECT_FALSE(NBXTableOrViewDomain::isObjectType(f.child));
}

TEST(TableTypeChange, ATypedTableTakesNoForeignKeyColumn) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(table_type_change_test_oracle), nullptr);
    opf::object* relational = m.create(type::table, nullptr, "R");
    opf::object* typed = m.create(type::table, nullptr, "T");
    ASSERT_TRUE(m.set(typed, table_type_change_test_table_type, opf::short_property(1)));
    told_host host;
    opf::object* column = NBXTable::createFKColumn(relational);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->type(), type::column);
    EXPECT_EQ(column->owner(), relational);
    EXPECT_EQ(NBXTable::createFKColumn(typed), nullptr);
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0], "Attempting to add an FK column to object table " + opf::object_full_path_name(typed) +
                                 ":\n\nOperation disallowed since the columns of an object table are based only on "
                                 "the table's type.");
    m.commit();
}

TEST(TableTypeChange, BecomingTypedAndRelationalAgainIsOneUndoStepEach) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(table_type_change_test_oracle), nullptr);
    opf::object* table = m.create(type::table, nullptr, "T");
    m.create(type::column, table, "A");
    m.create(type::column, table, "B");
    m.commit();
    const std::string relational = m.bytes();

    ASSERT_TRUE(m.set(table, table_type_change_test_table_type, opf::short_property(1)));
    m.commit();
    EXPECT_TRUE(columnNames(table).empty()) << "an object table's columns come from its Type";
    opf::object* index = NBXTableOrMView::objectIdIndex(table);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(NBXObject::stringProp(index, 1), "ObjectIdIndex");
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model()));
    const std::string typed = m.bytes();

    m.create(type::column, table, "ATTR");
    ASSERT_TRUE(m.set(table, table_type_change_test_table_type, opf::short_property(0)));
    m.commit();
    EXPECT_TRUE(columnNames(table).empty()) << "the Type's columns go with the Type";
    EXPECT_EQ(NBXTableOrMView::objectIdIndex(table), nullptr);
    EXPECT_EQ(NBXTableOrMView::indexByName(table, "ObjectIdIndex"), nullptr);
    EXPECT_FALSE(table->has_property(table_type_change_test_pk_is_object_id));
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model()));

    m.model().undo();
    EXPECT_TRUE(tableTypeChangeTestSameModel(m.bytes(), typed));
    m.model().undo();
    EXPECT_TRUE(tableTypeChangeTestSameModel(m.bytes(), relational));
}

TEST(TableTypeChange, ATypedNestedTableTurnedRelationalKeepsItsIdColumnAndGainsColumnValue) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(table_type_change_test_oracle), nullptr);
    opf::object* outer = m.create(type::table, nullptr, "OUTER");
    opf::object* nested = m.create(type::table, outer, "NESTED");
    ASSERT_TRUE(m.set(nested, table_type_change_test_table_type, opf::short_property(1)));
    m.create(type::column, nested, "ATTR");
    m.commit();
    EXPECT_EQ(NBXTableOrMView::objectIdIndex(nested), nullptr) << "a nested table has no identifier index";
    EXPECT_EQ(columnNames(nested), (std::vector<std::string>{"NESTED_TABLE_ID", "ATTR"}));

    ASSERT_TRUE(m.set(nested, table_type_change_test_table_type, opf::short_property(0)));
    m.commit();
    EXPECT_EQ(columnNames(nested), (std::vector<std::string>{"NESTED_TABLE_ID", "COLUMN_VALUE"}));
    EXPECT_NE(NBXTableOrMView::nestedTableColumnValueColumn(nested), nullptr);
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model()));
}

TEST(TableTypeChange, TheFilterKeepsTheTypedTablesAndViewsOfOneType) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(table_type_change_test_oracle), nullptr);
    opf::object* person = m.create(type::type, nullptr, "PERSON_T");
    opf::object* other = m.create(type::type, nullptr, "OTHER_T");
    opf::object* typed = m.create(type::table, nullptr, "PEOPLE");
    opf::object* typed_other = m.create(type::table, nullptr, "OTHERS");
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* relational = m.create(type::table, nullptr, "PLAIN");
    ASSERT_TRUE(m.set(typed, table_type_change_test_datatype, opf::reference_property(person)));
    ASSERT_TRUE(m.set(typed_other, table_type_change_test_datatype, opf::reference_property(other)));
    ASSERT_TRUE(m.set(view, table_type_change_test_datatype, opf::reference_property(person)));
    m.commit();
    const NBXTableOrView::table_or_view_of_type_filter_type filter(person);
    EXPECT_FALSE(filter.do_it(typed));
    EXPECT_FALSE(filter.do_it(view));
    EXPECT_TRUE(filter.do_it(typed_other));
    EXPECT_TRUE(filter.do_it(relational));
    EXPECT_TRUE(filter.do_it(person));
    EXPECT_TRUE(filter.do_it(nullptr));
}

TEST(TableOrViewTemplateHooks, ClearingTheTypeTakesAwayWhatOnlyATypedTableMayHave) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(table_type_change_test_oracle), nullptr);
    opf::object* base = m.create(type::type, nullptr, "BASE_T");
    opf::object* derived = m.create(type::type, nullptr, "DERIVED_T");
    ASSERT_TRUE(m.set(derived, table_type_change_test_type_kind, opf::int_property(2)));
    ASSERT_TRUE(m.set(derived, table_type_change_test_extends_type, opf::reference_property(base)));
    opf::object* super = m.create(type::table, nullptr, "S");
    opf::object* table = m.create(type::table, nullptr, "T");
    ASSERT_TRUE(m.set(table, table_type_change_test_datatype, opf::reference_property(derived)));
    ASSERT_TRUE(m.set(table, table_type_change_test_oid_column_name, opf::string_property("OID")));
    m.commit();
    ASSERT_TRUE(m.set(table, table_type_change_test_under_table, opf::reference_property(super)));
    m.commit();
    EXPECT_FALSE(table->has_local_property(table_type_change_test_oid_column_name))
        << "a subtable takes its identifier from its supertable";

    EXPECT_FALSE(NBXObject::allowsPropToBeSet(table, table_type_change_test_oid_column_name));
    EXPECT_TRUE(NBXObject::allowsPropToBeSet(table, table_type_change_test_under_table));
    m.begin();
    ASSERT_TRUE(table->delete_property(table_type_change_test_datatype));
    m.commit();
    EXPECT_FALSE(table->has_local_property(table_type_change_test_under_table));
    EXPECT_EQ(NBXObject::shortProp(table, table_type_change_test_table_type, -1), 0)
        << "an unset Type reads as relational";
}

TEST(TableOrViewTemplateHooks, AnObjectTableOfTheModelNeedsAnObjectType) {
    struct case_row {
        const char* label;
        std::int32_t kind;
        bool valid;
    };
    const case_row cases[] = {{"object type", 2, true}, {"varray", 3, false}, {"scalar", 1, false}};
    for (const case_row& c : cases) {
        nbx_test::object_test_model m;
        ASSERT_NE(m.useDatabase(table_type_change_test_oracle), nullptr);
        opf::object* of_type = m.create(type::type, nullptr, "T_T");
        ASSERT_TRUE(m.set(of_type, table_type_change_test_type_kind, opf::int_property(c.kind)));
        opf::object* table = m.create(type::table, nullptr, "T");
        ASSERT_TRUE(m.set(table, table_type_change_test_datatype, opf::reference_property(of_type)));
        m.commit();
        EXPECT_EQ(nbx_test::allValidateHooksPass(m.model()), c.valid) << c.label;
    }
}

}  // namespace

// Typed tables: what they let be set, and the leaf columns of the
// structured columns their Type gives them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/database_objects/type_user_properties.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace {

using nbx::tables::NBXTableOrViewDomain;
namespace type = nbx::meta_type;

constexpr std::uint32_t typed_table_test_type_kind = 227;
constexpr std::uint32_t typed_table_test_datatype = 236;
constexpr std::uint32_t extends_type = 239;
constexpr std::uint32_t typed_table_test_table_type = 304;
constexpr std::uint32_t under_table = 866;
constexpr std::uint32_t typed_table_test_oid_column_name = 867;

constexpr std::uint32_t typed_table_test_oracle = 62;
constexpr std::uint32_t typed_table_test_sql_server_2008 = 306;

TEST(TypedTable, TheTypeTheSupertableAndTheIdentifierColumnFollowTheTypedTableRule) {
    struct editability_case {
        const char* label;
        std::uint32_t kind;
        bool typed;           // 304 = 1
        bool type_extends;    // 236 set to a Type that extends another
        bool has_supertable;  // 866 set
        std::uint32_t property;
        bool allowed;
    };
    const editability_case cases[] = {
        {"composite types in Oracle", typed_table_test_oracle, false, false, false, typed_table_test_datatype, true},
        {"no composite types in SQL Server", typed_table_test_sql_server_2008, false, false, false,
         typed_table_test_datatype, false},
        {"supertable of a Type that extends", typed_table_test_oracle, true, true, false, under_table, true},
        {"supertable without such a Type", typed_table_test_oracle, true, false, false, under_table, false},
        {"identifier column of a typed table", typed_table_test_oracle, true, false, false,
         typed_table_test_oid_column_name, true},
        {"identifier column of a relational table", typed_table_test_oracle, false, false, false,
         typed_table_test_oid_column_name, false},
        {"identifier column of a typed subtable", typed_table_test_oracle, true, true, true,
         typed_table_test_oid_column_name, false},
        {"any other property", typed_table_test_sql_server_2008, false, false, false, 39, true},
    };
    for (const editability_case& c : cases) {
        nbx_test::object_test_model m;
        ASSERT_NE(m.useDatabase(c.kind), nullptr);
        opf::object* table = m.create(type::table, nullptr, "T");
        if (c.typed) {
            ASSERT_TRUE(m.set(table, typed_table_test_table_type, opf::short_property(1)));
        }
        if (c.type_extends) {
            opf::object* base = m.create(type::type, nullptr, "BASE_T");
            opf::object* derived = m.create(type::type, nullptr, "DERIVED_T");
            ASSERT_TRUE(m.set(derived, typed_table_test_type_kind, opf::int_property(2)));
            ASSERT_TRUE(m.set(derived, extends_type, opf::reference_property(base)));
            ASSERT_TRUE(m.set(table, typed_table_test_datatype, opf::reference_property(derived)));
        }
        if (c.has_supertable) {
            opf::object* super = m.create(type::table, nullptr, "S");
            ASSERT_TRUE(m.set(table, under_table, opf::reference_property(super)));
        }
        m.commit();
        EXPECT_EQ(NBXTableOrViewDomain::typedTableAllowsPropToBeSet(table, c.property), c.allowed) << c.label;
    }
}

// T(ID, ADDRESS(STREET, GEO(LAT, LON)), NOTE).
struct structured_table {
    structured_table() {
        table = m.create(type::table, nullptr, "T");
        id = m.create(type::column, table, "ID");
        address = m.create(type::column, table, "ADDRESS");
        street = m.create(type::column, address, "STREET");
        geo = m.create(type::column, address, "GEO");
        lat = m.create(type::column, geo, "LAT");
        lon = m.create(type::column, geo, "LON");
        note = m.create(type::column, table, "NOTE");
        m.commit();
    }
    nbx_test::object_test_model m;
    opf::object *table, *id, *address, *street, *geo, *lat, *lon, *note;
};

using objects = std::vector<opf::object*>;

TEST(TypedTable, LeafColumnsWalkStructuredColumnsDepthFirst) {
    structured_table t;
    objects leaves;
    NBXTableOrViewDomain::leafColumns(t.table, leaves, false);
    EXPECT_EQ(leaves, (objects{t.id, t.street, t.lat, t.lon, t.note}));
    objects all;
    NBXTableOrViewDomain::leafColumns(t.table, all, true);
    EXPECT_EQ(all, (objects{t.id, t.address, t.street, t.geo, t.lat, t.lon, t.note}));
    std::vector<std::string> names;
    NBXTableOrViewDomain::leafColumnNames(t.table, names);
    EXPECT_EQ(names, (std::vector<std::string>{"ID", "ADDRESS.STREET", "ADDRESS.GEO.LAT", "ADDRESS.GEO.LON", "NOTE"}));
}

TEST(TypedTable, ALeafColumnIsFoundByNameButNeverAStructuredOne) {
    structured_table t;
    const struct {
        const char* name;
        opf::object* expected;
    } lookups[] = {
        {"lat", t.lat}, {"Street", t.street}, {"address", nullptr}, {"GEO", nullptr}, {"LA", nullptr}, {"", nullptr},
    };
    for (const auto& l : lookups) EXPECT_EQ(NBXTableOrViewDomain::leafColumn(t.table, l.name), l.expected) << l.name;
}

TEST(TypedTable, TheTypeOfATableIsItsDatatypeWhicheverClassIsAsked) {
    using nbx::database_objects::NBXTypeUserProperties;
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(typed_table_test_oracle), nullptr);
    opf::object* address_t = m.create(type::type, nullptr, "ADDRESS_T");
    ASSERT_TRUE(m.set(address_t, typed_table_test_type_kind, opf::int_property(2)));
    opf::object* typed = m.create(type::table, nullptr, "TYPED");
    ASSERT_TRUE(m.set(typed, typed_table_test_datatype, opf::reference_property(address_t)));
    opf::object* relational = m.create(type::table, nullptr, "RELATIONAL");
    m.commit();
    struct type_case {
        const opf::object* table;
        const opf::object* of_type;
    };
    const type_case cases[] = {{typed, address_t}, {relational, nullptr}, {nullptr, nullptr}};
    for (const type_case& c : cases) {
        EXPECT_EQ(NBXTableOrViewDomain::ofType(c.table), c.of_type);
        EXPECT_EQ(NBXTypeUserProperties::type(c.table), c.of_type);
    }
}

}  // namespace

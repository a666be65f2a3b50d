// The object an object privilege names, found by its name and schema among
// the types the kind grants object privileges on.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalog_model.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"

namespace nbx {
namespace {

using nbx_test::catalog_model;

constexpr std::uint32_t schema_reference = 54;

// Test doubles for the model's answer to whether a type is qualified by a schema.
bool tables_and_views_use_schemas(opf::model*, std::uint32_t type) {
    return type == meta_type::table || type == meta_type::view;
}
bool nothing_uses_schemas(opf::model*, std::uint32_t) { return false; }

TEST(PrivilegeTargets, QualifiedTypesMatchNameAndSchemaExactly) {
    catalog_model m(meta_type::oracle_11g);
    opf::object* hr = m.make(meta_type::schema, nullptr, "HR");
    opf::object* in_hr = m.make(meta_type::table, nullptr, "EMP");
    m.setRef(in_hr, schema_reference, hr);
    opf::object* loose = m.make(meta_type::table, nullptr, "EMP");
    struct case_row {
        const char* schema;
        const char* name;
        opf::object* expected;
    };
    const case_row cases[] = {
        {"HR", "EMP", in_hr},   {"SALES", "EMP", nullptr}, {"HR", "emp", nullptr},
        {"hr", "EMP", nullptr}, {nullptr, "EMP", loose},   {"HR", "DEPT", nullptr},
    };
    for (const case_row& c : cases)
        EXPECT_EQ(NBXDatabase::findObjectPrivObjByName(meta_type::oracle_11g, m.model(), c.schema, c.name, nullptr,
                                                       tables_and_views_use_schemas),
                  c.expected)
            << (c.schema ? c.schema : "(none)") << "." << c.name;
}

TEST(PrivilegeTargets, UnqualifiedTypesMatchTheNameIgnoringCaseAndNoSchema) {
    catalog_model m(meta_type::oracle_11g);
    opf::object* table = m.make(meta_type::table, nullptr, "Orders");
    EXPECT_EQ(NBXDatabase::findObjectPrivObjByName(62, m.model(), nullptr, "ORDERS", nullptr, nothing_uses_schemas),
              table);
    // A schema name given where tables carry no schema finds no table.
    EXPECT_EQ(NBXDatabase::findObjectPrivObjByName(62, m.model(), "HR", "ORDERS", nullptr, nothing_uses_schemas),
              nullptr);
    EXPECT_EQ(NBXDatabase::findObjectPrivObjByName(62, m.model(), nullptr, "ORDERS", nullptr, nullptr), table);
    EXPECT_EQ(NBXDatabase::findObjectPrivObjByName(62, nullptr, nullptr, "ORDERS", nullptr, nothing_uses_schemas),
              nullptr);
}

TEST(PrivilegeTargets, TypesAreTriedInOrder) {
    catalog_model m(meta_type::oracle_11g);
    opf::object* view = m.make(meta_type::view, nullptr, "SALES");
    opf::object* table = m.make(meta_type::table, nullptr, "SALES");
    // The Oracle list tries tables before views.
    EXPECT_EQ(NBXDatabase::findObjectPrivObjByName(62, m.model(), nullptr, "SALES", nullptr, nothing_uses_schemas),
              table);
    const std::vector<std::uint32_t> views_first{meta_type::view, meta_type::table};
    EXPECT_EQ(NBXDatabase::findObjectPrivObjByName(62, m.model(), nullptr, "SALES", &views_first, nothing_uses_schemas),
              view);
    const std::vector<std::uint32_t> sequences{meta_type::sequence};
    EXPECT_EQ(NBXDatabase::findObjectPrivObjByName(62, m.model(), nullptr, "SALES", &sequences, nothing_uses_schemas),
              nullptr);
    // A kind without object privileges has no types to try.
    EXPECT_EQ(NBXDatabase::findObjectPrivObjByName(168, m.model(), nullptr, "SALES", nullptr, nothing_uses_schemas),
              nullptr);
}

TEST(PrivilegeTargets, APrivilegeOnTheDatabaseNamesTheModel) {
    catalog_model m(meta_type::mysql_5_5);
    m.set<std::string>(m.root(), 1, "shop");
    m.make(meta_type::table, nullptr, "orders");
    EXPECT_EQ(NBXDatabase::findObjectPrivObjByName(meta_type::mysql_5_5, m.model(), nullptr, "SHOP", nullptr,
                                                   nothing_uses_schemas),
              m.root());
}

}  // namespace
}  // namespace nbx

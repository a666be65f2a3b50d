// Names qualified by owners and schema, and lookups by such names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/object_names.h"
#include "opf/property.h"

namespace {

using nbx::NBXObject;
namespace type = nbx::meta_type;
constexpr std::uint32_t qualified_names_test_schema = 54;

class QualifiedNames : public ::testing::Test {
protected:
    void SetUp() override {
        s = m.create(type::schema, nullptr, "S");
        t = m.create(type::table, nullptr, "T");
        c = m.create(type::column, t, "C");
        u = m.create(type::table, nullptr, "U");
        uc = m.create(type::column, u, "UC");
        ASSERT_TRUE(m.set(t, qualified_names_test_schema, opf::reference_property(s)));
    }
    nbx_test::object_test_model m;
    opf::object* s = nullptr;
    opf::object* t = nullptr;
    opf::object* c = nullptr;
    opf::object* u = nullptr;  // no schema
    opf::object* uc = nullptr;
};

TEST_F(QualifiedNames, ByFlags) {
    const struct {
        const char* what;
        opf::object* object;
        bool with_schema;
        bool keep_empty;
        const char* expected;
    } cases[] = {
        {"table with schema", t, true, false, "S.T"},
        {"table, flag off", t, false, false, "T"},
        {"column with schema", c, true, false, "S.T.C"},
        {"column, flag off", c, false, false, "T.C"},
        {"table without schema", u, true, false, "U"},
        {"table without schema, keep empty", u, true, true, ".U"},
        {"column of a table without schema", uc, true, false, ".U.UC"},
        {"schema", s, true, true, "S"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(NBXObject::qualifiedName(k.object, k.with_schema, k.keep_empty), k.expected);
    }
    EXPECT_EQ(NBXObject::qualifiedName(m.root(), true, true), "");
}

TEST_F(QualifiedNames, LeafFirstAndDatabaseNames) {
    EXPECT_EQ(NBXObject::leafNameFirstQualifiedName(c, true), "C.S.T");
    EXPECT_EQ(NBXObject::leafNameFirstQualifiedName(c, false), "C.T");
    EXPECT_EQ(NBXObject::leafNameFirstQualifiedName(u, true), "U.");
    EXPECT_EQ(NBXObject::qualifiedDbName(t), "S.T");
    EXPECT_EQ(NBXObject::qualifiedDbName(u), "U");
    EXPECT_EQ(NBXObject::schemaName(t), "S");
}

TEST_F(QualifiedNames, ChildLookupIgnoresCaseAndAnEmptyOwner) {
    EXPECT_EQ(NBXObject::hasChildWithQualifiedName(m.root(), type::table, "", "t"), t);
    EXPECT_EQ(NBXObject::hasChildWithQualifiedName(m.root(), type::table, "s", "T"), t);
    EXPECT_EQ(NBXObject::hasChildWithQualifiedName(m.root(), type::table, "X", "T"), nullptr);
    EXPECT_EQ(NBXObject::hasChildWithQualifiedName(m.root(), type::table, "", "", "u"), u);
    EXPECT_EQ(NBXObject::hasChildWithQualifiedName(m.root(), type::table, "", "", "t"), nullptr);

    const std::vector<std::string> candidates{"S.T", "a.b.c", "U", "V"};
    std::vector<std::string> missing;
    NBXObject::filterInModelDatabaseNames(m.root(), missing, &candidates, type::table);
    EXPECT_EQ(missing, (std::vector<std::string>{"a.b.c", "V"}));
}

TEST_F(QualifiedNames, NavigationToOwners) {
    EXPECT_EQ(NBXObject::topLevelObject(c), t);
    EXPECT_EQ(NBXObject::topLevelObject(m.root()), m.root());
    EXPECT_EQ(NBXObject::ownerTable(c), t);
    EXPECT_EQ(NBXObject::ownerTable(t), nullptr);

    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* select = m.create(type::select, view);
    opf::object* expression = select != nullptr ? m.create(type::expression_column, select, "E") : nullptr;
    if (expression != nullptr) {
        EXPECT_EQ(NBXObject::tableOrTableDomainOwner(expression), select);
        EXPECT_EQ(NBXObject::ownerTable(expression), view);
    }
}

TEST_F(QualifiedNames, ChildObjsByNameIgnoringCase) {
    // (Not "c": beside "C" the model's unique-name rules refuse it.)
    m.create(type::column, t, "d");
    m.create(type::column, t, "B");
    m.create(type::column, t, "a");
    std::vector<opf::object*> columns;
    NBXObject::childObjs(t, columns, type::column);
    std::vector<std::string> names;
    for (const opf::object* o : columns) names.push_back(opf::object_name(o));
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "a");
    EXPECT_EQ(names[1], "B");
}

}  // namespace

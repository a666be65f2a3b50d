// The set-up of a model that takes a database kind: the built-in objects of
// each family, made once and never over an object the user already has.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog_model.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "nbx/script_values.h"
#include "opf/filters.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"

namespace nbx {
namespace {

using nbx_test::catalog_model;

bool apply(catalog_model& m, std::uint32_t kind) {
    opf::transaction_object t(m.model(), "Set Up");
    const bool ok = NBXDatabase::applyDatabaseKindDefaults(kind, m.model());
    EXPECT_TRUE(t.commit());
    return ok;
}

std::vector<std::string> names_of_type(const opf::object* root, std::uint32_t type) {
    std::vector<std::string> names;
    for (opf::object* child : root->children(opf::obj_filter_type(type, false))) {
        std::string name;
        getStringProperty(child, 1, name);
        names.push_back(name);
    }
    return names;
}

bool built_in(const opf::object* o) {
    bool flag = false;
    getBoolPropValue(o, 471, flag);
    return flag;
}

opf::object* ref(const opf::object* o, std::uint32_t property) {
    opf::object* target = nullptr;
    getObjectPropValue(o, property, target);
    return target;
}

TEST(DatabaseKindDefaults, FamiliesWithoutSetUpChangeNothing) {
    for (std::uint32_t kind : {62u, 361u, 168u, 277u, 321u, 322u, 337u, 34u, 9999u}) {
        catalog_model m;
        const std::size_t before = m.root()->children().size();
        EXPECT_TRUE(apply(m, kind)) << kind;
        EXPECT_EQ(m.root()->children().size(), before) << kind;
    }
}

TEST(DatabaseKindDefaults, EachFamilyGetsItsBuiltInObjects) {
    struct expected {
        std::uint32_t kind;
        std::uint32_t type;
        std::vector<std::string> names;
    };
    const expected cases[] = {
        {306, meta_type::filegroup, {"PRIMARY"}},
        {254, meta_type::filegroup, {"PRIMARY"}},
        {252, meta_type::database_partition_group, {"IBMTEMPGROUP", "IBMDEFAULTGROUP"}},
        {252, meta_type::bufferpool, {"IBMDEFAULTBP"}},
        {230, meta_type::database, {"DSNDB04"}},
        {230, meta_type::bufferpool, {"BP0"}},
        {230, meta_type::storage_group, {"SYSDEFLT"}},
    };
    for (const expected& c : cases) {
        catalog_model m;
        EXPECT_TRUE(apply(m, c.kind));
        EXPECT_EQ(names_of_type(m.root(), c.type), c.names) << c.kind << " type " << c.type;
    }
}

TEST(DatabaseKindDefaults, MySQLGetsThirtySixCharacterSetsLatin1AndInnoDBOnce) {
    catalog_model m;
    ASSERT_TRUE(apply(m, 357));
    const auto sets = names_of_type(m.root(), meta_type::character_set);
    ASSERT_EQ(sets.size(), 36u);
    EXPECT_EQ(sets.front(), "big5");
    EXPECT_EQ(sets.back(), "eucjpms");
    std::string default_set;
    getStringProperty(ref(m.root(), 620), 1, default_set);
    EXPECT_EQ(default_set, "latin1");
    std::int32_t engine = 0;
    EXPECT_TRUE(getPropValue(m.root(), 597, engine));
    EXPECT_EQ(engine, 2);

    ASSERT_TRUE(apply(m, 357));  // a second run changes nothing
    EXPECT_EQ(names_of_type(m.root(), meta_type::character_set).size(), 36u);
}

TEST(DatabaseKindDefaults, MySQLDropsOnlyThePrimaryKeyNameMacro) {
    catalog_model m;
    opf::vector_property macros;
    macros.push_back(new long_string_pair_property(NBXLongStringPair{0, "PK_%Table"}));
    macros.push_back(new long_string_pair_property(NBXLongStringPair{8, "%ParentTable_%ParentColumn"}));
    m.setValue(m.root(), 807, macros);
    ASSERT_TRUE(apply(m, 166));
    const opf::value_ref left = m.root()->read_property(807);
    ASSERT_NE(left.as_vector(), nullptr);
    ASSERT_EQ(left.as_vector()->elements().size(), 1u);
    const auto* kept = dynamic_cast<const long_string_pair_property*>(left.as_vector()->elements().front());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->value().number, 8);
}

TEST(DatabaseKindDefaults, AnObjectTheModelAlreadyHasIsLeftAsItIs) {
    {
        catalog_model m;
        opf::object* mine = m.make(meta_type::database_partition_group, nullptr, "ibmtempgroup");
        ASSERT_TRUE(apply(m, 210));
        EXPECT_EQ(names_of_type(m.root(), meta_type::database_partition_group),
                  (std::vector<std::string>{"ibmtempgroup", "IBMDEFAULTGROUP"}));
        EXPECT_FALSE(built_in(mine));
        EXPECT_TRUE(built_in(opf::child_by_name(m.root(), "IBMDEFAULTBP", meta_type::bufferpool)));
    }
    {
        catalog_model m;
        // A new model of the default kind (SQL Server) has its PRIMARY
        // filegroup already: the user's own takes its place here.
        m.remove_children_of_type(meta_type::filegroup);
        opf::object* mine = m.make(meta_type::filegroup, nullptr, "primary");
        ASSERT_TRUE(apply(m, 351));
        EXPECT_EQ(names_of_type(m.root(), meta_type::filegroup), std::vector<std::string>{"primary"});
        EXPECT_FALSE(mine->has_local_property(755));
    }
    {
        catalog_model m;
        m.make(meta_type::bufferpool, nullptr, "BP0");
        ASSERT_TRUE(apply(m, 228));
        for (std::uint32_t p : {951u, 1041u, 1044u}) EXPECT_EQ(ref(m.root(), p), nullptr) << p;
        opf::object* group = opf::child_by_name(m.root(), "SYSDEFLT", meta_type::storage_group);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(ref(m.root(), 992), group);
        std::int32_t encoding = 0;
        EXPECT_TRUE(getPropValue(m.root(), 901, encoding));
        EXPECT_EQ(encoding, 3);
    }
}

TEST(DatabaseKindDefaults, ANewZosBufferpoolBecomesEveryDefaultBufferpool) {
    catalog_model m;
    ASSERT_TRUE(apply(m, 229));
    opf::object* bp0 = opf::child_by_name(m.root(), "BP0", meta_type::bufferpool);
    ASSERT_NE(bp0, nullptr);
    EXPECT_TRUE(built_in(bp0));
    for (std::uint32_t p : {951u, 1041u, 1044u}) EXPECT_EQ(ref(m.root(), p), bp0) << p;
}

}  // namespace
}  // namespace nbx

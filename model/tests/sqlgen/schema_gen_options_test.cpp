// Schema generation option sets: the options of a new set per database kind,
// the options that follow one another, computed values and the copy of
// alter-script options between models.

#include <gtest/gtest.h>

#include <algorithm>

#include "kind_model.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/schema_gen_options.h"
#include "opf/meta_model.h"
#include "opf/object_utils.h"

namespace {

using nbx::NBXSchemaGenOptionSet;
namespace type = nbx::meta_type;

constexpr std::uint32_t oracle = type::oracle_11g;
constexpr std::uint32_t sql_server = type::sql_server_2005;

opf::object* new_set(nbx_test::object_test_model& m, bool alter, const std::string& name = {}) {
    opf::object* set = m.create(type::schema_gen_option_set, nullptr, name);
    if (set != nullptr && alter && !m.set(set, 30, opf::bool_property(true))) return nullptr;
    m.commit();
    return set;
}

bool local_true(const opf::object* set, std::uint32_t property) {
    const auto value = set->get_local_property(property);
    const auto* b = dynamic_cast<const opf::bool_property*>(value.get());
    return b != nullptr && b->value();
}

TEST(SchemaGenOptions, NewSetOptionsFollowTheDatabaseKind) {
    struct row {
        std::uint32_t kind;
        std::uint32_t property;
        bool on;
    };
    const row rows[] = {
        {sql_server, 706, true}, {sql_server, 287, false}, {oracle, 706, false}, {oracle, 287, true},
        {oracle, 244, true},     {sql_server, 244, true},  {oracle, 252, false}, {oracle, 245, false},
        {oracle, 335, true},     {oracle, 333, false},
    };
    for (const row& r : rows) {
        nbx_test::kind_model k(r.kind);
        const opf::object* set = new_set(k.m, false);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(local_true(set, r.property), r.on) << "kind " << r.kind << " property " << r.property;
        EXPECT_FALSE(NBXSchemaGenOptionSet::isAlterScriptSchemaGenOptionSet(set));
    }
}

TEST(SchemaGenOptions, AlterScriptSetTurnsOnTheDrops) {
    nbx_test::kind_model k(oracle);
    const opf::object* set = new_set(k.m, true);
    for (const std::uint32_t drop : {252u, 326u, 256u, 261u, 255u, 278u, 270u, 276u, 280u, 282u, 298u})
        EXPECT_TRUE(local_true(set, drop)) << drop;
    EXPECT_TRUE(NBXSchemaGenOptionSet::dropObjectType(set, type::table));
    EXPECT_TRUE(NBXSchemaGenOptionSet::createObjectType(set, type::table));
    EXPECT_TRUE(NBXSchemaGenOptionSet::isAlterScriptSchemaGenOptionSet(set));
}

TEST(SchemaGenOptions, KeyIndexOptionsExcludeTheConstraintAndComeBackInAlterSets) {
    for (const bool alter : {false, true}) {
        nbx_test::kind_model k(oracle);
        opf::object* set = new_set(k.m, alter);
        ASSERT_TRUE(NBXSchemaGenOptionSet::createPkConstraint(set));
        ASSERT_TRUE(k.m.set(set, 333, opf::bool_property(true)));
        EXPECT_FALSE(set->has_local_property(246));
        k.m.begin();
        ASSERT_TRUE(set->delete_property(333));
        k.m.commit();
        // An alter-script set keeps one of the two on; a forward set does not.
        EXPECT_EQ(NBXSchemaGenOptionSet::createPkConstraint(set), alter) << alter;
        EXPECT_FALSE(NBXSchemaGenOptionSet::createPkIndex(set));
    }
}

TEST(SchemaGenOptions, FollowingOptions) {
    nbx_test::kind_model k(oracle);
    opf::object* set = new_set(k.m, false);
    ASSERT_TRUE(k.m.set(set, 245, opf::bool_property(true)));
    EXPECT_TRUE(NBXSchemaGenOptionSet::tablesInAlphaOrder(set));
    EXPECT_TRUE(NBXSchemaGenOptionSet::fkConstraintAsAlter(set));
    // "Generate FK" is set locally: deleting "Generate FK With Alter" drops the alphabetical order.
    k.m.begin();
    ASSERT_TRUE(set->delete_property(260));
    k.m.commit();
    EXPECT_FALSE(NBXSchemaGenOptionSet::tablesInAlphaOrder(set));
    EXPECT_TRUE(NBXSchemaGenOptionSet::tablesInDependencyOrder(set));
    // Deleting "Generate FK" takes its dependent options with it.
    ASSERT_TRUE(NBXSchemaGenOptionSet::setCreateFKConstraint(set, false));
    EXPECT_FALSE(set->has_local_property(259));
    // Deleting "Create Tables" takes the table storage.
    k.m.begin();
    ASSERT_TRUE(set->delete_property(244));
    k.m.commit();
    EXPECT_FALSE(set->has_local_property(253));
    // Setting it again brings the storage back.
    ASSERT_TRUE(k.m.set(set, 244, opf::bool_property(true)));
    EXPECT_TRUE(local_true(set, 253));
}

TEST(SchemaGenOptions, ComputedValues) {
    nbx_test::kind_model k(oracle);
    opf::object* set = new_set(k.m, false);
    std::string delim;
    ASSERT_TRUE(set->get_property_as_string(803, delim));
    EXPECT_EQ(delim, nbx::NBXDatabase::statementDelim(oracle));
    ASSERT_TRUE(set->get_property_as_string(804, delim));
    EXPECT_EQ(delim, nbx::NBXDatabase::statementProgLangDelim(oracle));
    EXPECT_EQ(opf::value_of<std::int16_t>(*set, 1202, -1), 0);
    EXPECT_TRUE(NBXSchemaGenOptionSet::useAlterForNewNotNullColum(set));
    ASSERT_TRUE(k.m.set(set, 1216, opf::bool_property(false)));
    EXPECT_FALSE(NBXSchemaGenOptionSet::useAlterForNewNotNullColum(set));

    ASSERT_TRUE(k.m.set(set, 1204, opf::short_property(1)));
    nbx::NBXSchemaGenOptionSet::SORT_TYPE sort = NBXSchemaGenOptionSet::SORT_ALPHABETICAL;
    EXPECT_TRUE(NBXSchemaGenOptionSet::sortObjectType(set, type::procedure, sort));
    EXPECT_EQ(sort, NBXSchemaGenOptionSet::SORT_GENERATION_ORDER);
    // Tables have no sort option.
    EXPECT_FALSE(NBXSchemaGenOptionSet::sortObjectType(set, type::table, sort));
}

TEST(SchemaGenOptions, OptionLookupsByType) {
    nbx_test::domain_framework();
    EXPECT_EQ(NBXSchemaGenOptionSet::createObjectPropertyType(type::schema_gen_option_set, type::view), 277u);
    EXPECT_EQ(NBXSchemaGenOptionSet::dropObjectPropertyType(type::schema_gen_option_set, type::view), 278u);
    EXPECT_EQ(NBXSchemaGenOptionSet::sortOrderObjectPropertyType(type::schema_gen_option_set, type::schema), 1202u);
    EXPECT_EQ(NBXSchemaGenOptionSet::sortOrderObjectPropertyType(type::schema_gen_option_set, type::table), 0u);
    EXPECT_EQ(NBXSchemaGenOptionSet::createObjectPropertyType(type::schema_gen_option_set, type::column), 0u);
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type::schema_gen_option_set);
    ASSERT_NE(meta, nullptr);
    EXPECT_TRUE(NBXSchemaGenOptionSet::optionMustExistForAlterScript(*meta->property(244)));
    EXPECT_FALSE(NBXSchemaGenOptionSet::optionMustExistForAlterScript(*meta->property(245)));
}

TEST(SchemaGenOptions, SetsOfAModelByKindAndName) {
    nbx_test::kind_model k(oracle);
    new_set(k.m, true, "b alter");
    new_set(k.m, false, "A forward");
    new_set(k.m, true, "a alter");
    std::vector<opf::object*> sets;
    NBXSchemaGenOptionSet::schemaGenOptionSets(&k.m.model(), sets, true);
    std::vector<std::string> names;
    for (const opf::object* s : sets) names.push_back(opf::object_name(s));
    // The new model's own alter-script set is among them.
    EXPECT_NE(std::find(names.begin(), names.end(), "a alter"), names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::find(names.begin(), names.end(), "A forward"), names.end());
}

TEST(SchemaGenOptions, CopyAlterScriptOptions) {
    nbx_test::kind_model source(oracle);
    nbx_test::kind_model target(oracle);
    opf::object* from = nbx::NBXModel::currentSchemaGenOptionSet(&source.m.model(), false);
    ASSERT_NE(from, nullptr);
    ASSERT_TRUE(NBXSchemaGenOptionSet::isAlterScriptSchemaGenOptionSet(from));
    ASSERT_TRUE(source.m.set(from, 245, opf::bool_property(true)));
    opf::object* extra = new_set(source.m, true, "Mine");
    ASSERT_TRUE(source.m.set(extra, 1204, opf::short_property(1)));
    source.m.begin();
    ASSERT_TRUE(extra->delete_property(262));
    source.m.commit();
    // The target's set of that name in other letter case is updated, not doubled.
    opf::object* existing = new_set(target.m, true, "MINE");
    const std::size_t sets_before = target.m.root()->num_children_of_type(type::schema_gen_option_set);

    ASSERT_TRUE(NBXSchemaGenOptionSet::copyAlterScriptOptionsFromModelToModel(&source.m.model(), &target.m.model()));
    EXPECT_EQ(target.m.root()->num_children_of_type(type::schema_gen_option_set), sets_before);
    EXPECT_EQ(opf::value_of<std::int16_t>(*existing, 1204, 0), 1);
    EXPECT_FALSE(existing->has_property(262));
    const opf::object* copied =
        opf::child_by_name(target.m.root(), opf::object_name(from), type::schema_gen_option_set, true);
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(NBXSchemaGenOptionSet::tablesInAlphaOrder(copied));

    // A source without alter-script sets copies nothing.
    nbx_test::kind_model empty(oracle);
    std::vector<opf::object*> sets;
    NBXSchemaGenOptionSet::schemaGenOptionSets(&empty.m.model(), sets, true);
    empty.m.begin();
    for (opf::object* s : sets) ASSERT_TRUE(NBXSchemaGenOptionSet::setAsAlterScriptSchemaGenOptionSet(s, false));
    empty.m.commit();
    EXPECT_FALSE(NBXSchemaGenOptionSet::copyAlterScriptOptionsFromModelToModel(&empty.m.model(), &target.m.model()));
}

}  // namespace

// The PostgreSQL generator's own rules: its type lists, the order it creates
// columns in, and its decisions on changes of an alter script (composite
// types, enums, index and relation members).

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "fake_change.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "opf/delta.h"
#include "opf/object.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

class PsqlGeneratorRules : public ::testing::Test {
protected:
    // A new generator with a context of the given kind.
    std::unique_ptr<dbf::base_schema_generation> generator(bool alter) {
        dbf::schema_generation* made = nullptr;
        EXPECT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(361, made));
        std::unique_ptr<dbf::base_schema_generation> generation(dynamic_cast<dbf::base_schema_generation*>(made));
        EXPECT_NE(generation, nullptr);
        if (generation != nullptr) generation->set_context(generation->create_context(&m.model(), alter));
        return generation;
    }

    plugin_test::plugin_model m{361, QM_PLUGIN_FOLDER};
};

TEST_F(PsqlGeneratorRules, TypeListsOfForwardAndAlterScripts) {
    // Materialized views (75) after views, so that a model's are created.
    const std::vector<std::uint32_t> forward = {9, 37, 55, 15, 232, 6, 14, 75, 18, 13, 240, 10};
    EXPECT_EQ(generator(false)->object_types(), forward);
    std::vector<std::uint32_t> alter = forward;
    alter.insert(alter.end(), {7, 47, 46, 65, 11, 12, 25, 66, 69, 70, 71, 72, 42, 43, 331, 332});
    EXPECT_EQ(generator(true)->object_types(), alter);
    // The list is fixed by the context of the first call.
    auto kept = generator(false);
    EXPECT_EQ(kept->object_types().size(), forward.size());
    kept->set_context(kept->create_context(&m.model(), true));
    EXPECT_EQ(kept->object_types(), forward);
}

TEST_F(PsqlGeneratorRules, ColumnsAreCreatedByTableNameAndPlaceAndOtherTypesKeepTheirOrder) {
    opf::object* b = m.create(type::table, nullptr, "B");
    opf::object* a = m.create(type::table, nullptr, "A");
    opf::object* b1 = m.column(b, "Z", "integer");
    opf::object* b2 = m.column(b, "Y", "integer");
    opf::object* a1 = m.column(a, "X", "integer");
    m.commit();
    auto generation = generator(false);
    std::vector<opf::object*> columns = {b2, a1, b1};
    generation->sort_objects_to_create(type::column, columns);
    EXPECT_EQ(columns, (std::vector<opf::object*>{a1, b1, b2}));
    std::vector<opf::object*> tables = {b, a};
    generation->sort_objects_to_create(type::table, tables);
    EXPECT_EQ(tables, (std::vector<opf::object*>{b, a}));
}

TEST_F(PsqlGeneratorRules, MembersOfIndexesAndRelationsAndTypeAttributes) {
    auto generation = generator(true);
    plugin_test::fake_change attribute(opf::detail_kind::modified, type::type_attribute, 1);
    EXPECT_TRUE(generation->is_valid_delta(&attribute));
    for (const std::uint32_t member : {type::index_member, type::member}) {
        plugin_test::fake_change modified(opf::detail_kind::modified, member, 1);
        EXPECT_FALSE(generation->is_valid_delta(&modified)) << member;
        // Deleted with its index or relation: the owner's drop covers it.
        plugin_test::fake_change deleted(opf::detail_kind::deleted, member, 1);
        EXPECT_FALSE(generation->is_valid_delta(&deleted)) << member;
    }
}

TEST_F(PsqlGeneratorRules, ACompositeTypeIsRecreatedWhenItsAttributesChange) {
    opf::object* composite = m.create(type::type, nullptr, "ADDRESS");
    opf::object* street = m.create(type::type_attribute, composite, "STREET");
    m.commit();
    auto generation = generator(true);
    struct recreate_case {
        int kind;
        std::vector<std::uint32_t> changed;
        bool recreated;
    };
    for (const recreate_case& c :
         {recreate_case{opf::detail_kind::created, {}, true}, recreate_case{opf::detail_kind::deleted, {}, true},
          recreate_case{opf::detail_kind::modified, {1}, true}, recreate_case{opf::detail_kind::modified, {236}, true},
          recreate_case{opf::detail_kind::modified, {874}, true},
          recreate_case{opf::detail_kind::modified, {39}, false}}) {
        plugin_test::fake_change change(c.kind, type::type_attribute, street->id());
        change.changed_ = c.changed;
        change.owner_ = composite;
        std::set<std::uint32_t> ids;
        generation->check_for_objects_to_recreate(dbf::entry(static_cast<opf::delta_detail*>(&change)), ids);
        EXPECT_EQ(ids.count(composite->id()), c.recreated ? 1u : 0u) << c.kind;
    }
}

TEST_F(PsqlGeneratorRules, ARenamedTypeOrNewEnumValuesOrMovedAttributesForceDropAndCreate) {
    opf::object* composite = m.create(type::type, nullptr, "ADDRESS");
    opf::object* street = m.create(type::type_attribute, composite, "STREET");
    m.commit();
    auto generation = generator(true);
    plugin_test::fake_change renamed(opf::detail_kind::modified, type::type, composite->id());
    renamed.changed_ = {1};
    EXPECT_TRUE(generation->object_modification_forces_create(&renamed));
    plugin_test::fake_change enum_values(opf::detail_kind::modified, type::type, composite->id());
    enum_values.changed_ = {916};
    EXPECT_TRUE(generation->object_modification_forces_create(&enum_values));
    plugin_test::fake_change moved(opf::detail_kind::modified, type::type, composite->id());
    moved.moved_.push_back(std::make_unique<opf::position_change>(opf::position_change{street, 0, 1}));
    EXPECT_TRUE(generation->object_modification_forces_create(&moved));
    plugin_test::fake_change commented(opf::detail_kind::modified, type::type, composite->id());
    commented.changed_ = {39};
    EXPECT_FALSE(generation->object_modification_forces_create(&commented));
    plugin_test::fake_change table(opf::detail_kind::modified, type::table, composite->id());
    table.changed_ = {1};
    EXPECT_FALSE(generation->object_modification_forces_create(&table));
}

}  // namespace

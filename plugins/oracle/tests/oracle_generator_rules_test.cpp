// The Oracle generator's own rules: its type lists and its decisions on the
// changes of an alter script (index and relation members, LOB storage,
// computed columns, a table's organization).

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

constexpr std::uint32_t oracle_rules_sort_order = 1003;
constexpr std::uint32_t oracle_rules_expression_value = 436;

class OracleGeneratorRules : public ::testing::Test {
protected:
    // A new generator with a context of the given kind.
    std::unique_ptr<dbf::base_schema_generation> generator(bool alter) {
        dbf::schema_generation* made = nullptr;
        EXPECT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(359, made));
        std::unique_ptr<dbf::base_schema_generation> generation(dynamic_cast<dbf::base_schema_generation*>(made));
        EXPECT_NE(generation, nullptr);
        if (generation != nullptr) generation->set_context(generation->create_context(&m.model(), alter));
        return generation;
    }

    plugin_test::plugin_model m{359, QM_PLUGIN_FOLDER};
};

TEST_F(OracleGeneratorRules, TypeListsOfForwardAndAlterScripts) {
    // Roles before users (10, 193): a user's grants of its roles need them.
    const std::vector<std::uint32_t> forward = {345, 37, 9, 36, 55, 6, 14, 75, 8, 17, 18, 54, 13, 10, 193};
    EXPECT_EQ(generator(false)->object_types(), forward);
    std::vector<std::uint32_t> alter = forward;
    alter.insert(alter.end(),
                 {7, 47, 206, 300, 46, 65, 11, 25, 12, 66, 69, 307, 70, 71, 72, 42, 43, 64, 330, 331, 332});
    EXPECT_EQ(generator(true)->object_types(), alter);
    EXPECT_EQ(alter.size(), 36u);
    // The list is fixed by the context of the first call.
    auto kept = generator(false);
    EXPECT_EQ(kept->object_types().size(), forward.size());
    kept->set_context(kept->create_context(&m.model(), true));
    EXPECT_EQ(kept->object_types(), forward);
}

TEST_F(OracleGeneratorRules, OnlyTheFirstReorderedMemberOfAnIndexRecreatesIt) {
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* index = m.create(type::index, table, "IX");
    std::vector<opf::object*> members;
    for (const char* name : {"A", "B", "C", "D"}) {
        opf::object* column = m.column(table, name, "NUMBER");
        opf::object* member = m.create(type::index_member, index, "");
        m.set_reference(member, "Column", column);
        members.push_back(member);
    }
    m.commit();
    auto generation = generator(true);
    std::vector<bool> answers;
    for (std::size_t i = 0; i < members.size(); ++i) {
        plugin_test::fake_change change(opf::detail_kind::modified, type::index_member, members[i]->id());
        change.changed_ = {i == 3 ? oracle_rules_expression_value : oracle_rules_sort_order};
        answers.push_back(generation->is_valid_delta(&change));
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false}));
    // A member changed in another way is not generated; nor is a member's deletion.
    plugin_test::fake_change renamed(opf::detail_kind::modified, type::index_member, members[0]->id());
    renamed.changed_ = {1};
    EXPECT_FALSE(generation->is_valid_delta(&renamed));
    for (const std::uint32_t member : {type::index_member, type::member}) {
        plugin_test::fake_change deleted(opf::detail_kind::deleted, member, 1);
        EXPECT_FALSE(generation->is_valid_delta(&deleted)) << member;
    }
    plugin_test::fake_change relation_member(opf::detail_kind::modified, type::member, 1);
    EXPECT_FALSE(generation->is_valid_delta(&relation_member));
    // A new run of the same generator handles the index again.
    generation->reset();
    plugin_test::fake_change again(opf::detail_kind::modified, type::index_member, members[1]->id());
    again.changed_ = {oracle_rules_sort_order};
    EXPECT_TRUE(generation->is_valid_delta(&again));
}

TEST_F(OracleGeneratorRules, AChangedLobStorageIsAlwaysGenerated) {
    auto generation = generator(true);
    plugin_test::fake_change lob(opf::detail_kind::modified, type::lob_storage, 1);
    EXPECT_TRUE(generation->is_valid_delta(&lob));
}

TEST_F(OracleGeneratorRules, AColumnThatBecomesComputedRebuildsItsTable) {
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.column(table, "A", "NUMBER");
    m.commit();
    auto generation = generator(true);
    plugin_test::fake_change computed(opf::detail_kind::modified, type::column, column->id());
    computed.changed_ = {815};
    std::set<std::uint32_t> ids;
    generation->check_for_tables_to_recreate(dbf::entry(static_cast<opf::delta_detail*>(&computed)), ids);
    EXPECT_EQ(ids, (std::set<std::uint32_t>{table->id()}));
    plugin_test::fake_change commented(opf::detail_kind::modified, type::column, column->id());
    commented.changed_ = {39};
    ids.clear();
    generation->check_for_tables_to_recreate(dbf::entry(static_cast<opf::delta_detail*>(&commented)), ids);
    EXPECT_TRUE(ids.empty());
}

TEST_F(OracleGeneratorRules, ANewOrganizationDropsAndCreatesTheTable) {
    opf::object* table = m.create(type::table, nullptr, "T");
    m.commit();
    auto generation = generator(true);
    plugin_test::fake_change organized(opf::detail_kind::modified, type::table, table->id());
    organized.changed_ = {371};
    EXPECT_TRUE(generation->table_modification_forces_create(&organized));
    plugin_test::fake_change commented(opf::detail_kind::modified, type::table, table->id());
    commented.changed_ = {39};
    EXPECT_FALSE(generation->table_modification_forces_create(&commented));
}

}  // namespace

// The MySQL generator's own rules: its type lists and the changes of index
// and relation members it leaves to their owners.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "fake_change.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

class MysqlGeneratorRules : public ::testing::Test {
protected:
    std::unique_ptr<dbf::base_schema_generation> generator(bool alter) {
        dbf::schema_generation* made = nullptr;
        EXPECT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(357, made));
        std::unique_ptr<dbf::base_schema_generation> generation(dynamic_cast<dbf::base_schema_generation*>(made));
        EXPECT_NE(generation, nullptr);
        if (generation != nullptr) generation->set_context(generation->create_context(&m.model(), alter));
        return generation;
    }

    plugin_test::plugin_model m{357, QM_PLUGIN_FOLDER};
};

TEST_F(MysqlGeneratorRules, TypeListsOfForwardAndAlterScripts) {
    const std::vector<std::uint32_t> forward = {9, 6, 14, 17, 18, 13, 193};
    EXPECT_EQ(generator(false)->object_types(), forward);
    std::vector<std::uint32_t> alter = forward;
    alter.insert(alter.end(), {7, 47, 206, 46, 65, 11, 25, 12, 66, 69, 70, 71, 72, 42, 43, 331, 332});
    EXPECT_EQ(generator(true)->object_types(), alter);
}

TEST_F(MysqlGeneratorRules, MemberChangesTheServerCannotSeeAreNotGenerated) {
    auto generation = generator(true);
    plugin_test::fake_change member(opf::detail_kind::modified, type::member, 1);
    EXPECT_FALSE(generation->is_valid_delta(&member));
    plugin_test::fake_change expression(opf::detail_kind::modified, type::index_member, 1);
    expression.changed_ = {436};  // Expression Value
    EXPECT_FALSE(generation->is_valid_delta(&expression));
    plugin_test::fake_change orphan(opf::detail_kind::deleted, type::index_member, 1);
    EXPECT_FALSE(generation->is_valid_delta(&orphan));
    EXPECT_FALSE(generation->is_valid_delta(nullptr));
}

}  // namespace

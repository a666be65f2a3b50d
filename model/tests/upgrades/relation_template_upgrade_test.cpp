// Relations, views, texts and default templates of older files: parent
// keys and indexes after the migrate option, relation types from the
// identifying flag, carriage returns, main SELECTs, and the default view
// and synonym templates.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "model_test_support.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "older_model_files.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

using nbx_test::object_test_model;
using nbx_test::storeOldValue;

constexpr std::uint32_t migrate_option = 545;
constexpr std::uint32_t parent_key = 309;
constexpr std::uint32_t parent_index = 1215;

struct relation_case {
    std::int16_t option;
    std::int16_t option_after;
    bool keeps_key;
    bool keeps_index;
};

// Each relation held both a parent key and a parent index. Key (0) keeps
// the key, index (3) with both becomes key, none (2) keeps neither, and a
// user-defined pairing (1) keeps both, which its pairs may name.
TEST(RelationUpgrade, ParentKeysAndIndexesFollowTheMigrateOption) {
    const relation_case cases[] = {
        {0, 0, true, false},
        {1, 1, true, true},
        {2, 2, false, false},
        {3, 0, true, false},
    };
    object_test_model t;
    ASSERT_NE(t.useDatabase(meta_type::oracle_11g), nullptr);
    opf::object* parent = t.create(meta_type::table, nullptr, "PARENT");
    opf::object* id = t.create(meta_type::column, parent, "ID");
    ASSERT_TRUE(columns::NBXTableOrViewColumn::setIsPk(id, true));
    opf::object* key = opf::value_of<opf::object*>(*parent, 314, nullptr);
    opf::object* index = t.create(meta_type::index, parent, "PARENT_UK");
    ASSERT_TRUE(key != nullptr && index != nullptr);
    std::vector<opf::object*> relations;
    for (const relation_case& c : cases) {
        opf::object* child = t.create(meta_type::table, nullptr, "CHILD" + std::to_string(c.option));
        opf::object* relation = t.create(meta_type::relation, child);
        ASSERT_TRUE(t.set(relation, 57, opf::reference_property(parent)));
        relations.push_back(relation);
    }
    t.commit();
    for (std::size_t i = 0; i < relations.size(); ++i) {
        storeOldValue(relations[i], migrate_option, opf::short_property(cases[i].option));
        storeOldValue(relations[i], parent_key, opf::reference_property(key));
        storeOldValue(relations[i], parent_index, opf::reference_property(index));
    }
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 7, 3, true);
    ASSERT_NE(read.model, nullptr);
    for (std::size_t i = 0; i < relations.size(); ++i) {
        const relation_case& c = cases[i];
        const opf::object* relation = nbx_test::counterpart(read, relations[i]);
        ASSERT_NE(relation, nullptr);
        EXPECT_EQ(opf::value_of<std::int16_t>(*relation, migrate_option, -1), c.option_after) << c.option;
        EXPECT_EQ(relation->has_local_property(parent_key), c.keeps_key) << c.option;
        EXPECT_EQ(relation->has_local_property(parent_index), c.keeps_index) << c.option;
        const opf::object* followed = opf::value_of<opf::object*>(*relation, parent_key, nullptr);
        if (followed != nullptr) {
            EXPECT_TRUE(followed->is_attached(relation)) << c.option;
        }
    }
}

// The identifying flag becomes the relation type.
TEST(RelationUpgrade, TheIdentifyingFlagBecomesTheType) {
    object_test_model t;
    opf::object* parent = t.create(meta_type::table, nullptr, "PARENT");
    opf::object* child = t.create(meta_type::table, nullptr, "CHILD");
    opf::object* identifying = t.create(meta_type::relation, child);
    opf::object* plain = t.create(meta_type::relation, child);
    ASSERT_TRUE(t.set(identifying, 57, opf::reference_property(parent)));
    ASSERT_TRUE(t.set(plain, 57, opf::reference_property(parent)));
    t.commit();
    storeOldValue(identifying, 546, opf::bool_property(true));
    storeOldValue(plain, 546, opf::bool_property(false));
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 6, 0, false);
    ASSERT_NE(read.model, nullptr);
    for (const auto& [relation, type] : {std::pair{identifying, 2}, std::pair{plain, 1}}) {
        const opf::object* read_relation = nbx_test::counterpart(read, relation);
        ASSERT_NE(read_relation, nullptr);
        EXPECT_EQ(opf::value_of<std::int16_t>(*read_relation, 1254, -1), type);
        EXPECT_FALSE(read_relation->has_local_property(546));
    }
}

// Carriage-return line feeds become line feeds.
TEST(TextUpgrade, CarriageReturnsLeaveTexts) {
    object_test_model t;
    opf::object* table = t.create(meta_type::table, nullptr, "ORDERS");
    opf::object* other = t.create(meta_type::table, nullptr, "LINES");
    t.commit();
    storeOldValue(table, 39, opf::string_property("first\r\nsecond\r\n"));
    storeOldValue(other, 39, opf::string_property("one line\n"));
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 4, 3, true);
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(opf::value_of<std::string>(*nbx_test::counterpart(read, table), 39, ""), "first\nsecond\n");
    EXPECT_EQ(opf::value_of<std::string>(*nbx_test::counterpart(read, other), 39, ""), "one line\n");
}

// Views get the default view template; synonyms the default synonym
// template only where the database has synonyms.
TEST(TemplateUpgrade, DefaultViewAndSynonymTemplatesAreAdded) {
    constexpr std::uint32_t default_view_template = 177;
    constexpr std::uint32_t default_synonym_template = 1354;
    for (const std::uint32_t kind : {meta_type::oracle_11g, meta_type::mysql_5_7}) {
        object_test_model t;
        ASSERT_NE(t.useDatabase(kind), nullptr);
        opf::object* view = t.create(meta_type::view, nullptr, "ACTIVE");
        ASSERT_NE(view, nullptr);
        t.commit();
        // The older file had neither template.
        for (const std::uint32_t reference : {default_view_template, default_synonym_template}) {
            if (opf::object* old_template = opf::value_of<opf::object*>(*t.root(), reference, nullptr))
                nbx_test::deleteOldObject(old_template);
        }
        opf::object* synonym = nullptr;
        if (kind == meta_type::oracle_11g) {
            synonym = t.create(meta_type::synonym, nullptr, "ORDERS_SYN");
            t.commit();
        }
        const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 7, 6, false);
        ASSERT_NE(read.model, nullptr) << kind;
        const opf::object* root = read.model->as_object();
        const opf::object* view_template = opf::value_of<opf::object*>(*root, default_view_template, nullptr);
        ASSERT_NE(view_template, nullptr) << kind;
        EXPECT_TRUE(nbx_test::counterpart(read, view)->inherits_from(view_template, false)) << kind;
        const opf::object* synonym_template = opf::value_of<opf::object*>(*root, default_synonym_template, nullptr);
        EXPECT_EQ(synonym_template != nullptr, kind == meta_type::oracle_11g) << kind;
        if (synonym != nullptr && synonym_template != nullptr) {
            EXPECT_TRUE(nbx_test::counterpart(read, synonym)->inherits_from(synonym_template, false));
        }
        EXPECT_TRUE(read.told.empty()) << read.told.front();
    }
}

}  // namespace
}  // namespace nbx

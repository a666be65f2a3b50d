// Model queries and settings, and the filter cache per database kind.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "model_test_support.h"
#include "nbx/database.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_filters.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx {
namespace {

using nbx_test::model_handle;

// A model without the set-up of new models: what a damaged or foreign file gives.
model_handle bare_model() {
    nbx_test::domain_framework();
    opf::object* root = opf::framework::instance().do_create_object(opf::meta_type::model, nullptr, false);
    return model_handle(root->model());
}

TEST(ModelFilters, EachKindsFilterIsBuiltOnceAndRebuiltAfterDestroy) {
    nbx_test::domain_framework();
    NBXModelFilters& cache = NBXModelFilters::instance();
    const opf::meta_filter* oracle = cache.metaFilter(62);
    EXPECT_EQ(cache.metaFilter(62), oracle);
    EXPECT_NE(cache.metaFilter(306), oracle);
    cache.destroy();
    const opf::meta_filter* rebuilt = cache.metaFilter(62);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(rebuilt->evaluate(*opf::framework::instance().meta_model().meta_object(meta_type::table)));
}

// Materialized views exist in Oracle and not in MySQL 5.0; the Database
// Object key answers by the attribute alone, whatever the kind.
TEST(ModelFilters, AnswerWhatExistsInTheKind) {
    const opf::meta_model& types = nbx_test::domain_framework().meta_model();
    NBXModelFilters& cache = NBXModelFilters::instance();
    const opf::meta_object* mview = types.meta_object(meta_type::materialized_view);
    ASSERT_NE(mview, nullptr);
    EXPECT_TRUE(cache.metaFilter(62)->evaluate(*mview));
    EXPECT_FALSE(cache.metaFilter(166)->evaluate(*mview));
    EXPECT_TRUE(cache.metaFilter(1006)->evaluate(*types.meta_object(meta_type::table)));
    EXPECT_FALSE(cache.metaFilter(1006)->evaluate(*types.meta_object(meta_type::model_subset)));
}

TEST(ModelQueries, AModelWithoutADatabaseIsGeneric) {
    const model_handle m = bare_model();
    EXPECT_EQ(NBXModel::databaseType(m.get()), meta_type::generic_database);
    EXPECT_EQ(NBXModel::database(m.get()), nullptr);
    EXPECT_EQ(NBXModel::modelDefaultDatatype(m.get()), nullptr);
    EXPECT_EQ(NBXModel::maxNameLen(m.get(), meta_type::table), 1) << "no unique-name options at all";
}

TEST(ModelQueries, TemplatesAreFoundByTheTypeTheyServeOrByTheirOwnType) {
    const model_handle m = nbx_test::new_model();
    opf::object* column_template = NBXModel::defaultDomain(m.get(), meta_type::column_template);
    ASSERT_NE(column_template, nullptr);
    EXPECT_EQ(NBXModel::defaultDomain(m.get(), meta_type::column), column_template);
    EXPECT_EQ(NBXModel::defaultDomain(m.get(), 2), nullptr);
    EXPECT_EQ(NBXModel::domainType(m.get(), meta_type::table), meta_type::table_template);
    EXPECT_EQ(NBXModel::domainType(m.get(), 2), 0u);
}

TEST(ModelQueries, NameLengthComesFromTheOptionsElseFromTheDatabase) {
    const model_handle m = nbx_test::new_model();
    opf::vector_property options;
    options.push_back(new unique_name_option_property(NBXUniqueNameOption{meta_type::table, 1, false, 30}));
    opf::transaction_object transaction(m.get(), "Options");
    ASSERT_TRUE(m->as_object()->set_property(831, options));
    ASSERT_TRUE(transaction.commit());
    EXPECT_EQ(NBXModel::maxNameLen(m.get(), meta_type::table), 30);
    EXPECT_EQ(NBXModel::maxNameLen(m.get(), meta_type::view),
              NBXDatabase::maximumNameLength(NBXModel::databaseType(m.get()), 0));
}

TEST(ModelQueries, SchemasAreFoundByTheirWholeNameIgnoringCase) {
    const model_handle m = nbx_test::new_model();
    opf::transaction_object transaction(m.get(), "Schema");
    opf::object* dbo = opf::framework::instance().create_object(meta_type::schema, m->as_object());
    ASSERT_TRUE(dbo->set_property(1, opf::string_property("dbo")));
    ASSERT_TRUE(transaction.commit());
    EXPECT_EQ(NBXModel::schema(m.get(), "DBO"), dbo);
    EXPECT_EQ(NBXModel::schema(m.get(), "DB"), nullptr);
}

TEST(ModelQueries, TheModelStateIsSetInItsOwnTransactionOrTheOpenOne) {
    const model_handle m = nbx_test::new_model();
    const std::uint32_t before = m->history_size();
    EXPECT_EQ(NBXModel::setModelState(m.get(), NBXModel::ReverseEngineering), NBXModel::Normal);
    EXPECT_EQ(NBXModel::modelState(m.get()), NBXModel::ReverseEngineering);
    EXPECT_GT(m->history_size(), before);
    EXPECT_EQ(m->undo_name(), "Set Model State");
    EXPECT_EQ(NBXModel::setModelState(m.get(), NBXModel::Normal), NBXModel::ReverseEngineering);
    EXPECT_FALSE(m->as_object()->has_local_property(1351));

    opf::transaction_object outer(m.get(), "Merge");
    NBXModel::setModelState(m.get(), NBXModel::Merging);
    EXPECT_EQ(m->current_transaction()->name(), "Merge");
    ASSERT_TRUE(outer.commit());
    EXPECT_EQ(m->undo_name(), "Merge");
}

// The option has no default of its own: a model that never set it creates no
// foreign-key index with a new relation.
TEST(ModelQueries, AutoCreatingTheFKIndexFollowsTheRootsOptionAndIsOffWhenUnset) {
    const model_handle m = nbx_test::new_model();
    EXPECT_FALSE(m->as_object()->has_local_property(799));
    EXPECT_FALSE(NBXModel::autoCreateFKIndex(m.get()));
    for (const bool on : {true, false}) {
        opf::transaction_object transaction(m.get(), "Option");
        ASSERT_TRUE(m->as_object()->set_property(799, opf::bool_property(on)));
        ASSERT_TRUE(transaction.commit());
        EXPECT_EQ(NBXModel::autoCreateFKIndex(m.get()), on);
    }
    EXPECT_FALSE(NBXModel::autoCreateFKIndex(nullptr));
}

// A new model has its option sets: asking for them records nothing; once the
// current one is unset, the first forward set is chosen again and recorded.
TEST(ModelQueries, TheCurrentOptionSetIsChosenAndRecordedWhenUnset) {
    const model_handle m = nbx_test::new_model();
    opf::object* forward = NBXModel::currentSchemaGenOptionSet(m.get(), true);
    ASSERT_NE(forward, nullptr);
    const std::uint32_t before = m->history_size();
    EXPECT_EQ(NBXModel::currentSchemaGenOptionSet(m.get(), true), forward);
    EXPECT_EQ(m->history_size(), before);
    ASSERT_TRUE(opf::framework::instance().delete_property_in_transaction(m->as_object(), 265));
    EXPECT_EQ(NBXModel::currentSchemaGenOptionSet(m.get(), true), forward);
    EXPECT_EQ(m->undo_name(), "Set Current Option Set");
}

TEST(ModelQueries, TheDefaultModelSourceIsTheFirstAndMovingItThereIsRecorded) {
    const model_handle m = nbx_test::new_model();
    opf::transaction_object transaction(m.get(), "Sources");
    opf::object* first = opf::framework::instance().create_object(meta_type::model_source, m->as_object());
    opf::object* second = opf::framework::instance().create_object(meta_type::model_source, m->as_object());
    ASSERT_TRUE(transaction.commit());
    EXPECT_EQ(NBXModel::defaultModelSource(m.get()), first);
    const std::uint32_t before = m->history_size();
    EXPECT_TRUE(NBXModel::setDefaultModelSource(m.get(), first));
    EXPECT_EQ(m->history_size(), before) << "already first: nothing recorded";
    opf::transaction_object move(m.get(), "Move");
    EXPECT_TRUE(NBXModel::setDefaultModelSource(m.get(), second));
    ASSERT_TRUE(move.commit());
    EXPECT_EQ(NBXModel::defaultModelSource(m.get()), second);
}

TEST(ModelQueries, SortedSchemasSortsWhatTheVectorAlreadyHeld) {
    const model_handle m = bare_model();
    opf::transaction_object transaction(m.get(), "Schemas");
    std::vector<opf::object*> out;
    for (const char* name : {"b", "c", "a"}) {
        opf::object* s = opf::framework::instance().create_object(meta_type::schema, m->as_object());
        ASSERT_TRUE(s->set_property(1, opf::string_property(name)));
        if (std::string(name) == "c") out.push_back(s);
    }
    ASSERT_TRUE(transaction.commit());
    NBXModel::sortedSchemas(m.get(), out);
    std::vector<std::string> names;
    for (const opf::object* s : out) names.push_back(opf::value_of<std::string>(*s, 1));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "c"}));
}

}  // namespace
}  // namespace nbx

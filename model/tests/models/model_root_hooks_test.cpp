// The model root's own rules: one top-level script category, the page-size
// check, computed defaults that are never stored, the column-order option
// reaching tables, model sources of other models forgetting a closed model,
// and the message about a file of a newer meta model.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "domain_framework.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/models/model_post_load.h"
#include "hooks/relations/table_or_view_relation.h"
#include "model_test_support.h"
#include "nbx/compare_mappings.h"
#include "nbx/completeness_manager.h"
#include "nbx/domain_values.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_value.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

using nbx_test::object_test_model;
namespace ex = NBXException;

// Collects what the host is told through its message-box handler.
class told_messages {
public:
    told_messages() {
        ex::setExceptionHandler(ex::MessageBox, [this](ex::exception_data& data) {
            if (const auto* box = dynamic_cast<const ex::NBXMessageBoxException*>(&data)) texts.push_back(box->text());
            return 0;
        });
    }
    ~told_messages() { ex::setExceptionHandler(ex::MessageBox, {}); }
    told_messages(const told_messages&) = delete;
    told_messages& operator=(const told_messages&) = delete;

    std::vector<std::string> texts;
};

TEST(ModelRootHooks, TheRootKeepsExactlyOneTopLevelScriptCategory) {
    object_test_model t;
    opf::object* scripts = t.root()->child_at(meta_type::script_category, 0);
    ASSERT_NE(scripts, nullptr);
    EXPECT_EQ(t.create(meta_type::script_category), nullptr);
    t.model().rollback_all_transactions();
    t.begin();
    EXPECT_FALSE(t.root()->remove_child(scripts));
    t.model().rollback_all_transactions();
    EXPECT_EQ(t.root()->num_children_of_type(meta_type::script_category), 1u);
    // Below the top level the root's rule has no say: the user's own categories come and go.
    opf::object* user_defined = opf::child_by_name(scripts, "User Defined", meta_type::script_category, true);
    ASSERT_NE(user_defined, nullptr);
    t.begin();
    opf::object* below = opf::framework::instance().create_object(meta_type::script_category, user_defined);
    ASSERT_NE(below, nullptr);
    EXPECT_TRUE(opf::framework::instance().delete_object(below));
    t.commit();
}

TEST(ModelRootHooks, DefaultPageSizeTakesOnlyDB2PageSizes) {
    constexpr std::uint32_t default_page_size = 966;
    object_test_model t;
    told_messages told;
    EXPECT_TRUE(t.set(t.root(), default_page_size, opf::long_property(8192)));
    t.commit();
    EXPECT_TRUE(told.texts.empty());
    EXPECT_FALSE(t.set(t.root(), default_page_size, opf::long_property(10000)));
    t.model().rollback_all_transactions();
    ASSERT_EQ(told.texts.size(), 1u);
    EXPECT_EQ(told.texts[0], "Page Size must be one of 4K, 8K, 16K or 32K");
    EXPECT_EQ(opf::value_of<opf::long_int>(*t.root(), default_page_size, 0), 8192);
}

TEST(ModelRootHooks, UnsetSettingsReadTheirDefaultsWithoutStoringThem) {
    object_test_model t;
    opf::object* root = t.root();
    EXPECT_EQ(opf::value_of<std::string>(*root, 767, ""), "SQL_Latin1_General_CP1_CI_AS");
    EXPECT_EQ(opf::value_of<std::int32_t>(*root, 1342, 0), 10);
    EXPECT_EQ(opf::value_of<opf::long_int>(*root, 119, 0), 8192);
    EXPECT_TRUE(opf::value_of<bool>(*root, 965, false));
    EXPECT_FALSE(opf::value_of<bool>(*root, 1341, true));
    EXPECT_FALSE(opf::value_of<bool>(*root, 1382, true));
    EXPECT_FALSE(opf::value_of<bool>(*root, 1383, true));
    for (const std::uint32_t id : {767u, 1342u, 119u, 965u, 1341u, 1382u, 1383u})
        EXPECT_FALSE(root->has_local_property(id)) << id;
    // Without a picture from the host the current diagram has none.
    EXPECT_FALSE(root->read_property(587));
    // A value of the model's own is read as it is.
    ASSERT_TRUE(t.set(root, 1342, opf::int_property(3)));
    t.commit();
    EXPECT_EQ(opf::value_of<std::int32_t>(*root, 1342, 0), 3);
}

TEST(ModelRootHooks, ClosingAModelClearsTheModelSourcesThatNameIt) {
    object_test_model keeper;
    auto doomed = std::make_unique<object_test_model>();
    opf::object* source = keeper.create(meta_type::model_source);
    ASSERT_NE(source, nullptr);
    for (const std::uint32_t id : {1252u, 1253u, 1281u})
        ASSERT_TRUE(keeper.set(source, id, model_property(NBXModelProp{&doomed->model()}))) << id;
    keeper.commit();
    doomed.reset();
    for (const std::uint32_t id : {1252u, 1253u, 1281u}) EXPECT_FALSE(source->has_local_property(id)) << id;
}

// The compare mappings between a model and databases go with the model.
TEST(ModelRootHooks, ClosingAModelDropsItsDatabaseCompareMappings) {
    NBXDBCompareMappings& store = NBXDBCompareMappings::instance();
    auto doomed = std::make_unique<object_test_model>();
    object_test_model keeper;
    const opf::guid doomed_id = doomed->model().model_id();
    ASSERT_NE(store.addNewMapping(doomed_id, "SALES", 62), nullptr);
    ASSERT_NE(store.addNewMapping(keeper.model().model_id(), "SALES", 62), nullptr);
    doomed.reset();
    std::vector<NBXModelToDatabaseCompare*> left;
    EXPECT_EQ(store.retrieveModelMappings(doomed_id, left), 0u);
    EXPECT_EQ(store.retrieveModelMappings(keeper.model().model_id(), left), 1u) << "other models keep theirs";
    store.removeModelMappings(keeper.model().model_id());
}

TEST(ModelRootHooks, ANewerMetaModelIsNamedToTheUser) {
    told_messages told;
    const opf::meta_object* root_type = opf::framework::instance().meta_model().meta_object(opf::meta_type::model);
    ASSERT_NE(root_type, nullptr);
    auto* hook = dynamic_cast<opf::read_newer_model_semantic*>(root_type->semantic(12410));
    ASSERT_NE(hook, nullptr);
    EXPECT_TRUE(hook->do_it(8, 0));
    ASSERT_EQ(told.texts.size(), 1u);
    EXPECT_EQ(told.texts[0],
              "Model's Meta Model version (8.0) newer than the current supported Meta Model version "
              "(7.22) ....");
}

// --- after a model was read ------------------------------------------------------

constexpr std::uint32_t column_relations = 306;
constexpr std::uint32_t displayed_type = 1182;

// A parent table with a key column and a child table whose relation to it
// migrated a foreign-key column; the main diagram shows the parent.
struct related_tables {
    explicit related_tables(object_test_model& t) {
        parent = t.create(meta_type::table, nullptr, "PARENT");
        opf::object* id = t.create(meta_type::column, parent, "ID");
        EXPECT_TRUE(columns::NBXTableOrViewColumn::setIsPk(id, true));
        opf::object* child = t.create(meta_type::table, nullptr, "CHILD");
        relation = t.create(meta_type::relation, child);
        EXPECT_TRUE(t.set(relation, 57, opf::reference_property(parent)));
        opf::object* key = opf::value_of<opf::object*>(*parent, 314, nullptr);  // its primary key
        EXPECT_NE(key, nullptr);
        if (key != nullptr) {
            EXPECT_TRUE(t.set(relation, 309, opf::reference_property(key)));  // the parent key
        }
        std::vector<opf::object*> fks;
        relations::NBXTableOrViewRelation::childColumns(relation, fks);
        EXPECT_EQ(fks.size(), 1u);
        if (!fks.empty()) fk = fks.front();
        std::vector<opf::object*> subsets;
        opf::children_by_type(t.root(), subsets, meta_type::model_subset);
        for (opf::object* subset : subsets)
            if (opf::object* d = subset->child_at(meta_type::diagram, 0); d != nullptr && diagram == nullptr)
                diagram = d;
        EXPECT_NE(diagram, nullptr);
        if (diagram == nullptr) return;
        drawable = diagrams::NBXDrawable::findObjectDrawable(diagram, parent, false);
        if (drawable == nullptr) drawable = diagrams::NBXDrawable::createObjectDrawable(diagram, parent, nullptr);
        EXPECT_NE(drawable, nullptr);
        t.commit();
    }

    opf::object* parent = nullptr;
    opf::object* relation = nullptr;
    opf::object* fk = nullptr;
    opf::object* diagram = nullptr;
    opf::object* drawable = nullptr;
};

bool listsRelation(const opf::object* column, const opf::object* relation) {
    return opf::vector_prop_object_position(column, relation, column_relations) != opf::not_found;
}

nbx_test::model_handle savedAndRead(opf::model& m, const nbx_test::scratch_folder& folder, bool xml) {
    std::stringstream stream;
    EXPECT_TRUE(NBXModel::save(&m, false, false, stream, xml));
    const std::string path = folder.file(xml ? "read.xml" : "read.nbx");
    nbx_test::write_file(path, stream.str());
    return nbx_test::model_handle(NBXModel::readModel(path));
}

// A file whose foreign-key column forgot its relation, and whose diagram
// figure lost its displayed type, opens repaired, in both forms; the repair
// leaves no history behind and the loading flag down.
TEST(ModelRootHooks, AReadModelGetsItsRelationListsAndDisplayedTypesBack) {
    object_test_model t;
    related_tables r(t);
    ASSERT_NE(r.fk, nullptr);
    ASSERT_NE(r.drawable, nullptr);
    ASSERT_TRUE(listsRelation(r.fk, r.relation));
    const opf::object* entry = diagrams::NBXDrawable::displayedType(r.drawable);
    ASSERT_NE(entry, nullptr) << "a figure of a diagram shows its entry";
    t.begin();
    ASSERT_TRUE(r.fk->delete_property(column_relations));
    ASSERT_TRUE(r.drawable->delete_property(displayed_type));
    t.commit();
    ASSERT_FALSE(listsRelation(r.fk, r.relation));

    nbx_test::scratch_folder folder;
    for (const bool xml : {false, true}) {
        const nbx_test::model_handle read = savedAndRead(t.model(), folder, xml);
        ASSERT_NE(read, nullptr) << xml;
        const opf::object* fk = read->find_object(r.fk->id());
        const opf::object* relation = read->find_object(r.relation->id());
        const opf::object* drawable = read->find_object(r.drawable->id());
        ASSERT_TRUE(fk != nullptr && relation != nullptr && drawable != nullptr) << xml;
        EXPECT_TRUE(listsRelation(fk, relation)) << xml;
        const opf::object* repaired = diagrams::NBXDrawable::displayedType(drawable);
        ASSERT_NE(repaired, nullptr) << xml;
        EXPECT_EQ(repaired->id(), entry->id()) << xml;
        EXPECT_EQ(read->history_size(), 0u) << xml;
        EXPECT_FALSE(read->in_transaction()) << xml;
        EXPECT_TRUE(NBXCompletenessManager::instance().isRegistered(read.get())) << xml;
    }
    EXPECT_FALSE(models::isModelLoading());
}

// A file from before the inherits-relation figures gets their built-in
// graphics template.
TEST(ModelRootHooks, AReadModelWithoutTheInheritsRelationTemplateGetsIt) {
    object_test_model t;
    std::vector<opf::object*> templates;
    opf::children_by_type(t.root(), templates, meta_type::inherits_relation_graphics_template);
    ASSERT_EQ(templates.size(), 1u) << "a new model has it";
    t.begin();
    // Built-in templates refuse the user's deletion; the file of an older
    // version simply lacks it.
    ASSERT_TRUE(templates.front()->delete_property(471));
    t.commit();
    nbx_test::scratch_folder folder;
    const nbx_test::model_handle read = savedAndRead(t.model(), folder, false);
    ASSERT_NE(read, nullptr);
    templates.clear();
    opf::children_by_type(read->as_object(), templates, meta_type::inherits_relation_graphics_template);
    ASSERT_EQ(templates.size(), 2u);
    EXPECT_TRUE(opf::value_of<bool>(*templates.back(), 471, false));
    EXPECT_EQ(opf::object_name(templates.back()), "Default Inherits Relation Graphics");
}

// Refuses every change of the object it observes.
class refusing_repair_observer final : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message&) override { return false; }
};

// A refused repair fails the load: everything the repair did is taken
// back, and the loading flag is down again.
TEST(ModelRootHooks, ARefusedRepairTakesBackAllOfIt) {
    object_test_model t;
    related_tables r(t);
    ASSERT_NE(r.fk, nullptr);
    t.begin();
    ASSERT_TRUE(r.fk->delete_property(column_relations));
    ASSERT_TRUE(r.drawable->delete_property(displayed_type));
    t.commit();
    refusing_repair_observer refuser;
    ASSERT_TRUE(r.fk->add_observer(&refuser));
    const std::string before = t.bytesWithoutIdCounter();
    const std::size_t history = t.model().history_size();
    EXPECT_FALSE(models::repairLoadedModel(&t.model(), 7, 22));
    EXPECT_FALSE(t.model().in_transaction());
    EXPECT_FALSE(models::isModelLoading());
    EXPECT_EQ(t.bytesWithoutIdCounter(), before);
    EXPECT_EQ(t.model().history_size(), history);
    ASSERT_TRUE(r.fk->remove_observer(&refuser));
    // Without the refusal the same repair goes through.
    EXPECT_TRUE(models::repairLoadedModel(&t.model(), 7, 22));
    EXPECT_TRUE(listsRelation(r.fk, r.relation));
    EXPECT_NE(diagrams::NBXDrawable::displayedType(r.drawable), nullptr);
}

// --- the notation --------------------------------------------------------------------

// A change of notation reaches every diagram; while a read model is being
// repaired it reaches none (the file's diagrams keep their settings).
TEST(ModelRootHooks, TheNotationReachesTheDiagramsExceptWhileAModelIsRead) {
    constexpr std::uint32_t barker_null_option = 60;
    constexpr std::uint32_t center_object_names = 1192;
    object_test_model t;
    related_tables r(t);
    ASSERT_NE(r.diagram, nullptr);
    ASSERT_TRUE(NBXModel::setNotation(t.root(), NBXModel::Barker));
    t.commit();
    EXPECT_TRUE(opf::value_of<bool>(*r.diagram, barker_null_option, false));
    EXPECT_FALSE(opf::value_of<bool>(*r.diagram, center_object_names, true));
    ASSERT_TRUE(NBXModel::setNotation(t.root(), NBXModel::UML));
    t.commit();
    EXPECT_FALSE(opf::value_of<bool>(*r.diagram, barker_null_option, true));
    EXPECT_TRUE(opf::value_of<bool>(*r.diagram, center_object_names, false));

    // A change made while a read model is repaired: the diagram keeps the
    // settings the file gave it.
    {
        const models::model_loading_scope loading;
        ASSERT_TRUE(NBXModel::setNotation(t.root(), NBXModel::Barker));
        t.commit();
    }
    EXPECT_EQ(NBXModel::notation(t.root()), NBXModel::Barker);
    EXPECT_FALSE(opf::value_of<bool>(*r.diagram, barker_null_option, true)) << "unchanged while loading";
    EXPECT_TRUE(opf::value_of<bool>(*r.diagram, center_object_names, false));
    EXPECT_FALSE(models::isModelLoading());
}

}  // namespace
}  // namespace nbx

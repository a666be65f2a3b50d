// Model sources: a new source gets its compare filter (not while merging or
// pasting), the queries over its file, GUID and kind, smart-compare
// information off unless the source says so and dropping the stored models
// when switched off, the kind and GUID that follow a stored model, and the
// load of the source model: from the file the user chose only, in either
// form, keeping the GUID its file holds, once.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "hooks/models/model_source.h"
#include "kind_model.h"
#include "model_test_support.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

using models::NBXModelSource;
using nbx_test::model_handle;
using nbx_test::scratch_folder;

namespace source_prop {
constexpr std::uint32_t file_location = 1251;
constexpr std::uint32_t source_model = 1252;
constexpr std::uint32_t prev_target_model = 1253;
constexpr std::uint32_t store_smart_compare_info = 1278;
constexpr std::uint32_t prev_source_model = 1281;
constexpr std::uint32_t last_target_trans = 1345;
}  // namespace source_prop

// A model with a source of its own, made in one transaction.
struct model_with_source {
    model_with_source() : m(nbx_test::new_model()) {
        opf::transaction_object transaction(m.get(), "Create Model Source");
        source = opf::framework::instance().create_object(meta_type::model_source, m->as_object());
        EXPECT_NE(source, nullptr);
        EXPECT_TRUE(transaction.commit());
    }
    bool set(std::uint32_t property, const opf::abstract_property& value) {
        opf::transaction_object transaction(m.get(), "Edit Model Source");
        return source->set_property(property, value) && transaction.commit();
    }
    bool store(std::uint32_t property, opf::model* held) { return set(property, model_property(NBXModelProp{held})); }

    model_handle m;
    opf::object* source = nullptr;
};

std::vector<opf::object*> compareFilters(const opf::object* source) {
    std::vector<opf::object*> filters;
    opf::children_by_type(source, filters, meta_type::model_compare_filter);
    return filters;
}

TEST(ModelSources, ANewSourceHasOneCompareFilterWhichIsItsDefault) {
    model_with_source s;
    EXPECT_TRUE(NBXModelSource::isModelSource(s.source));
    EXPECT_TRUE(NBXModelSource::isModelSource(meta_type::model_source));
    EXPECT_FALSE(NBXModelSource::isModelSource(nullptr));
    EXPECT_FALSE(NBXModelSource::isModelSource(s.m->as_object()));
    const std::vector<opf::object*> filters = compareFilters(s.source);
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(NBXModelSource::defaultModelCompareFilter(s.source), filters[0]);
    // Another filter made the default stands first; the first one again stays where it is.
    opf::transaction_object transaction(s.m.get(), "Add Filter");
    opf::object* second = opf::framework::instance().create_object(meta_type::model_compare_filter, s.source);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(NBXModelSource::setDefaultModelCompareFilter(s.source, second));
    EXPECT_EQ(NBXModelSource::defaultModelCompareFilter(s.source), second);
    EXPECT_TRUE(NBXModelSource::setDefaultModelCompareFilter(s.source, second));
    EXPECT_EQ(NBXModelSource::defaultModelCompareFilter(s.source), second);
    EXPECT_TRUE(transaction.commit());
}

TEST(ModelSources, ASourceMadeWhilePastingBringsItsOwnFilters) {
    const model_handle m = nbx_test::new_model();
    const NBXModel::MODEL_STATE before = NBXModel::setModelState(m.get(), NBXModel::DragDropOrPaste);
    opf::transaction_object transaction(m.get(), "Paste");
    opf::object* source = opf::framework::instance().create_object(meta_type::model_source, m->as_object());
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(compareFilters(source).empty());
    EXPECT_EQ(NBXModelSource::defaultModelCompareFilter(source), nullptr);
    EXPECT_TRUE(transaction.commit());
    NBXModel::setModelState(m.get(), before);
}

TEST(ModelSources, TheQueriesOfASourceWithoutValues) {
    model_with_source s;
    EXPECT_TRUE(NBXModelSource::modelId(s.source).is_null());
    EXPECT_TRUE(NBXModelSource::modelId(nullptr).is_null());
    EXPECT_EQ(NBXModelSource::targetDatabaseType(s.source), 0u);
    EXPECT_FALSE(NBXModelSource::canRefresh(s.source));
    EXPECT_FALSE(NBXModelSource::canLoadModelSource(s.source));
    EXPECT_EQ(NBXModelSource::loadedModel(s.source), nullptr);
    EXPECT_EQ(NBXModelSource::prevTargetModel(s.source), nullptr);
    EXPECT_EQ(NBXModelSource::prevSourceModel(s.source), nullptr);
    ASSERT_TRUE(s.set(source_prop::last_target_trans, opf::long_property(7)));
    EXPECT_TRUE(NBXModelSource::canRefresh(s.source));
}

TEST(ModelSources, SmartCompareInformationIsOffUnlessTheSourceSaysSo) {
    model_with_source s;
    EXPECT_FALSE(opf::value_of<bool>(*s.source, source_prop::store_smart_compare_info, true));
    ASSERT_TRUE(s.set(source_prop::store_smart_compare_info, opf::bool_property(true)));
    EXPECT_TRUE(opf::value_of<bool>(*s.source, source_prop::store_smart_compare_info, false));
    // Switching it off with nothing stored succeeds.
    ASSERT_TRUE(s.set(source_prop::store_smart_compare_info, opf::bool_property(false)));
    EXPECT_FALSE(opf::value_of<bool>(*s.source, source_prop::store_smart_compare_info, true));
}

TEST(ModelSources, SwitchingSmartCompareInformationOffDropsTheStoredModels) {
    model_with_source s;
    const model_handle other = nbx_test::new_model();
    ASSERT_TRUE(s.set(source_prop::store_smart_compare_info, opf::bool_property(true)));
    ASSERT_TRUE(s.store(source_prop::source_model, other.get()));
    ASSERT_TRUE(s.store(source_prop::prev_target_model, other.get()));
    ASSERT_TRUE(s.store(source_prop::prev_source_model, s.m.get()));
    EXPECT_EQ(NBXModelSource::loadedModel(s.source), other.get());
    EXPECT_EQ(NBXModelSource::prevSourceModel(s.source), s.m.get());
    ASSERT_TRUE(s.set(source_prop::store_smart_compare_info, opf::bool_property(false)));
    EXPECT_EQ(NBXModelSource::loadedModel(s.source), nullptr);
    EXPECT_EQ(NBXModelSource::prevTargetModel(s.source), nullptr);
    EXPECT_EQ(NBXModelSource::prevSourceModel(s.source), nullptr);
    // One undoable step.
    s.m->undo();
    EXPECT_EQ(NBXModelSource::loadedModel(s.source), other.get());
}

TEST(ModelSources, AStoredSourceModelBringsItsKindAndGuid) {
    model_with_source s;
    const model_handle other = [] {
        const nbx_test::models_of_kind oracle(62);
        return nbx_test::new_model();
    }();
    ASSERT_TRUE(s.store(source_prop::source_model, other.get()));
    EXPECT_EQ(NBXModelSource::targetDatabaseType(s.source), 62u);
    EXPECT_EQ(NBXModelSource::modelId(s.source), other->model_id());
}

TEST(ModelSources, APreviousTargetModelBringsItsKindButNotItsGuid) {
    model_with_source s;
    const model_handle other = [] {
        const nbx_test::models_of_kind oracle(62);
        return nbx_test::new_model();
    }();
    ASSERT_TRUE(s.store(source_prop::prev_target_model, other.get()));
    EXPECT_EQ(NBXModelSource::targetDatabaseType(s.source), 62u);
    EXPECT_TRUE(NBXModelSource::modelId(s.source).is_null());
}

// --- loading the source model ---------------------------------------------------------------------

bool isOpen(const opf::model* m) {
    if (m == nullptr) return false;
    const std::vector<opf::model*> open = opf::framework::instance().models();
    return std::find(open.begin(), open.end(), m) != open.end();
}

// The user's answers to the question which file holds a source's model.
class chosen_files {
public:
    chosen_files() {
        NBXModelSource::setFileChoiceCallback([this](const opf::object*, const std::string& recorded) {
            asked.push_back(recorded);
            return answer == "<recorded>" ? recorded : answer;
        });
    }
    ~chosen_files() { NBXModelSource::setFileChoiceCallback({}); }
    chosen_files(const chosen_files&) = delete;
    chosen_files& operator=(const chosen_files&) = delete;

    std::string answer = "<recorded>";
    std::vector<std::string> asked;
};

class SourceLoad : public ::testing::Test {
protected:
    // The source model saved in the form the name selects.
    std::string saveSourceModel(const std::string& name) {
        const nbx_test::models_of_kind postgresql(216);
        saved = nbx_test::new_model();
        const std::string path = folder.file(name);
        EXPECT_TRUE(NBXModel::saveFile(saved.get(), path, false, true));
        return path;
    }
    // What the load opened goes with the model that holds the source.
    void TearDown() override {
        opf::model* loaded = NBXModelSource::loadedModel(s.source);
        s.m.reset();
        EXPECT_FALSE(isOpen(loaded));
    }
    opf::model* loadFrom(const std::string& name) {
        const std::string path = saveSourceModel(name);
        EXPECT_TRUE(s.set(source_prop::file_location, opf::string_property(path)));
        return NBXModelSource::loadModelSource(s.source);
    }

    scratch_folder folder;
    model_with_source s;
    model_handle saved;
    chosen_files user;
};

TEST_F(SourceLoad, EitherFileFormLoadsOnceAndKeepsTheGuidItsFileHolds) {
    for (const char* name : {"source.qmm", "source.xml"}) {
        SCOPED_TRACE(name);
        const std::string path = saveSourceModel(name);
        ASSERT_TRUE(s.set(source_prop::file_location, opf::string_property(path)));
        ASSERT_TRUE(NBXModelSource::canLoadModelSource(s.source));
        user.asked.clear();
        opf::model* loaded = NBXModelSource::loadModelSource(s.source);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(user.asked, std::vector<std::string>{path});
        EXPECT_EQ(loaded->model_id(), saved->model_id());
        EXPECT_EQ(NBXModelSource::modelId(s.source), saved->model_id());
        EXPECT_EQ(NBXModelSource::targetDatabaseType(s.source), 216u);
        EXPECT_EQ(NBXModel::modelSourceFromModelId(s.m.get(), saved->model_id()), s.source);
        EXPECT_EQ(s.m->undo_name(), "Load Model Source");
        // The second time the held model answers; the user is not asked again.
        EXPECT_EQ(NBXModelSource::loadModelSource(s.source), loaded);
        EXPECT_EQ(user.asked.size(), 1u);
        // The next form loads into a source that holds nothing; closing the
        // undone load's model by hand leaves its values nothing to close.
        s.m->undo();
        EXPECT_EQ(NBXModelSource::loadedModel(s.source), nullptr);
        ASSERT_TRUE(opf::framework::instance().delete_object(loaded->as_object()));
    }
}

TEST_F(SourceLoad, NoFileIsOpenedThatTheUserDidNotChoose) {
    const std::string path = saveSourceModel("source.qmm");
    ASSERT_TRUE(s.set(source_prop::file_location, opf::string_property(path)));
    const std::uint32_t history = s.m->history_size();
    user.answer.clear();
    EXPECT_EQ(NBXModelSource::loadModelSource(s.source), nullptr);
    EXPECT_EQ(user.asked.size(), 1u);
    // Without the program's callback nobody chose a file.
    NBXModelSource::setFileChoiceCallback({});
    EXPECT_EQ(NBXModelSource::loadModelSource(s.source), nullptr);
    EXPECT_EQ(s.m->history_size(), history);
    EXPECT_EQ(NBXModelSource::loadedModel(s.source), nullptr);
}

TEST_F(SourceLoad, AnotherFileTheUserChoseBecomesTheSourcesFile) {
    const std::string recorded = saveSourceModel("moved.qmm");
    const std::string chosen = folder.file("found.qmm");
    ASSERT_TRUE(NBXModel::saveFile(saved.get(), chosen, false, true));
    ASSERT_TRUE(s.set(source_prop::file_location, opf::string_property(recorded)));
    user.answer = chosen;
    ASSERT_NE(NBXModelSource::loadModelSource(s.source), nullptr);
    EXPECT_EQ(opf::value_of<std::string>(*s.source, source_prop::file_location, ""), chosen);
}

TEST_F(SourceLoad, AMissingOrDamagedFileGivesNullAndLeavesTheHistoryAlone) {
    const std::uint32_t history_before = s.m->history_size();
    ASSERT_TRUE(s.set(source_prop::file_location, opf::string_property(folder.file("missing.qmm"))));
    const std::uint32_t history = s.m->history_size();
    ASSERT_GT(history, history_before);
    EXPECT_FALSE(NBXModelSource::canLoadModelSource(s.source));
    EXPECT_EQ(NBXModelSource::loadModelSource(s.source), nullptr);
    EXPECT_TRUE(user.asked.empty());
    nbx_test::write_file(folder.file("damaged.xml"), "<?xml version=\"1.0\"?><model><obj");
    ASSERT_TRUE(s.set(source_prop::file_location, opf::string_property(folder.file("damaged.xml"))));
    const std::uint32_t history_damaged = s.m->history_size();
    EXPECT_EQ(NBXModelSource::loadModelSource(s.source), nullptr);
    EXPECT_EQ(s.m->history_size(), history_damaged);
    EXPECT_FALSE(s.m->in_transaction());
    EXPECT_EQ(NBXModelSource::loadedModel(s.source), nullptr);
}

// --- who closes the source's model ------------------------------------------------------------------

// The source owns its model through its value and the copies undo and redo
// keep: the model stays open while any of them can bring it back.
TEST_F(SourceLoad, TheModelOutlivesAnUndoneDeletionOfTheSourceAndGoesWithTheHistory) {
    opf::model* loaded = loadFrom("source.qmm");
    ASSERT_NE(loaded, nullptr);
    opf::object* source = s.source;
    {
        opf::transaction_object transaction(s.m.get(), "Delete Model Source");
        ASSERT_TRUE(opf::framework::instance().delete_object(source));
        ASSERT_TRUE(transaction.commit());
    }
    EXPECT_TRUE(isOpen(loaded));
    s.m->undo();
    ASSERT_EQ(NBXModelSource::loadedModel(source), loaded);
    ASSERT_TRUE(isOpen(loaded));
    EXPECT_EQ(opf::object_name(loaded->as_object()), opf::object_name(saved->as_object()));
    s.m->redo();
    EXPECT_TRUE(isOpen(loaded));
    // Nothing can bring the source back any more: its model is closed.
    s.m->clear_history();
    EXPECT_FALSE(isOpen(loaded));
    s.source = nullptr;
}

TEST_F(SourceLoad, AnUndoneLoadKeepsTheModelForRedoUntilANewEditDropsTheRedo) {
    opf::model* loaded = loadFrom("source.xml");
    ASSERT_NE(loaded, nullptr);
    s.m->undo();
    EXPECT_TRUE(isOpen(loaded));
    s.m->redo();
    EXPECT_EQ(NBXModelSource::loadedModel(s.source), loaded);
    s.m->undo();
    ASSERT_TRUE(s.set(source_prop::last_target_trans, opf::long_property(3)));
    EXPECT_FALSE(isOpen(loaded));
    EXPECT_EQ(NBXModelSource::loadedModel(s.source), nullptr);
}

TEST_F(SourceLoad, SwitchingSmartCompareInformationOffClosesTheModelOnceNothingCanUndoIt) {
    opf::model* loaded = loadFrom("source.qmm");
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(s.set(source_prop::store_smart_compare_info, opf::bool_property(false)));
    EXPECT_EQ(NBXModelSource::loadedModel(s.source), nullptr);
    EXPECT_TRUE(isOpen(loaded));
    s.m->clear_history();
    EXPECT_FALSE(isOpen(loaded));
}

TEST_F(SourceLoad, AModelClosedByHandIsNotClosedAgainByItsSource) {
    opf::model* loaded = loadFrom("source.qmm");
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(opf::framework::instance().delete_object(loaded->as_object()));
    EXPECT_FALSE(isOpen(loaded));
    // The source forgot the closed model; the teardown closes the holder's model alone.
    EXPECT_EQ(NBXModelSource::loadedModel(s.source), nullptr);
}

// A model file whose source holds a model reads that model anew; closing the
// file's model closes it, and a snapshot closes the copies it read.
TEST_F(SourceLoad, ModelsReadWithTheSourceGoWithTheModelThatHoldsThem) {
    ASSERT_NE(loadFrom("source.qmm"), nullptr);
    for (const char* name : {"holder.qmm", "holder.xml"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(NBXModel::saveFile(s.m.get(), folder.file(name), false, false));
        const std::vector<opf::model*> before = opf::framework::instance().models();
        opf::model* reread = NBXModel::readModel(folder.file(name));
        ASSERT_NE(reread, nullptr);
        const std::vector<opf::object*> sources = [&] {
            std::vector<opf::object*> found;
            opf::children_by_type(reread->as_object(), found, meta_type::model_source);
            return found;
        }();
        ASSERT_EQ(sources.size(), 1u);
        opf::model* held = NBXModelSource::loadedModel(sources[0]);
        ASSERT_NE(held, nullptr);
        EXPECT_TRUE(isOpen(held));
        opf::model* snapshot = NBXModel::createSnapshot(reread, true);
        ASSERT_NE(snapshot, nullptr);
        ASSERT_TRUE(opf::framework::instance().delete_object(snapshot->as_object()));
        ASSERT_TRUE(opf::framework::instance().delete_object(reread->as_object()));
        EXPECT_EQ(opf::framework::instance().models(), before);
    }
}

}  // namespace
}  // namespace nbx

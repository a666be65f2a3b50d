// The sequence as a whole: which steps run for which file version and kind,
// a file of the current version opening as written, a failing step taking
// back everything the earlier steps did and naming what it could not do,
// and what an incomplete step that does not stop the sequence tells.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "hooks/models/model_post_load.h"
#include "model_test_support.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "older_model_files.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/value_read.h"
#include "upgrades/upgrade_run.h"
#include "upgrades/upgrade_sequence.h"

namespace nbx {
namespace {

using nbx_test::object_test_model;

bool runsFor(object_test_model& t, std::int32_t major, std::int32_t minor, const std::string& step) {
    const upgrades::upgrade_run run(&t.model(), {major, minor});
    const std::vector<std::string> steps = upgrades::upgradeStepsFor(run);
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

struct gate_case {
    const char* step;
    std::int32_t last_major, last_minor;    // the newest version the step runs for
    std::int32_t first_major, first_minor;  // the next version, which it does not
    bool oracle_only;
    bool oldest_too = true;  // also for the oldest files, 0.0
};

// Every gate: the step runs up to the version before its change and from
// there on no longer.
TEST(UpgradeSequence, EachStepRunsOnlyForFilesBeforeItsChange) {
    const gate_case cases[] = {
        {"very old models", 0, 0, 0, 1, false},
        {"graphics themes", 1, 99, 2, 0, false},
        {"constraint name rules", 2, 0, 2, 1, false},
        {"sequence name rule", 2, 1, 2, 2, false},
        {"check templates and trigger events", 2, 99, 3, 0, false},
        {"main selects", 3, 4, 3, 5, false},
        {"old storage objects", 3, 5, 3, 6, false},
        {"initial and next", 3, 6, 3, 7, false},
        {"size", 3, 7, 3, 8, false},
        {"not-null constraint names", 3, 13, 3, 14, false},
        {"view columns and nullability", 3, 15, 3, 16, false},
        {"default template and column defaults", 3, 20, 3, 21, false},
        {"user-defined property ids", 3, 23, 3, 24, false},
        {"parallel", 3, 26, 3, 27, false},
        {"n values", 3, 27, 3, 28, false},
        {"obsolete name rules", 3, 29, 3, 30, false},
        {"obsolete name rules", 4, 1, 4, 2, false},
        {"default lob storage template", 3, 30, 3, 31, true},
        {"default lob storage template", 4, 2, 4, 3, true},
        {"carriage returns", 3, 32, 3, 33, false},
        {"carriage returns", 4, 3, 4, 4, false},
        {"partition lob storages", 3, 32, 3, 33, true},
        {"partition lob storages", 4, 3, 4, 4, true},
        {"oracle storage texts", 3, 33, 3, 34, false},
        {"renamed properties", 3, 99, 4, 0, false},
        {"parent optionality", 3, 34, 3, 35, false},
        {"parent optionality", 4, 4, 4, 5, false},
        {"note graphics", 4, 10, 4, 11, false},
        {"subset objects", 4, 12, 4, 13, false},
        {"n values again", 4, 13, 4, 14, false},
        {"uniform size", 4, 14, 4, 15, false},
        {"perspectives", 4, 99, 5, 0, false},
        {"internal diagram perspectives", 5, 2, 5, 3, false, false},
        {"trigger referencing names", 5, 4, 5, 5, false, false},
        {"explorer list template", 5, 6, 5, 7, false},
        {"z order", 5, 8, 5, 9, false},
        {"not-null checks and column orders", 5, 99, 6, 0, false},
        {"relation types", 6, 99, 7, 0, false},
        {"relation parent keys", 7, 3, 7, 4, false},
        {"view template", 7, 6, 7, 7, false},
        {"synonym template", 7, 7, 7, 8, false},
        {"tablespace groups", 7, 9, 7, 10, false},
        {"profiles", 7, 11, 7, 12, false},
        {"column display filters", 7, 15, 7, 16, false},
    };
    object_test_model oracle;
    ASSERT_NE(oracle.useDatabase(meta_type::oracle_11g), nullptr);
    oracle.commit();
    object_test_model sql_server;
    ASSERT_NE(sql_server.useDatabase(meta_type::sql_server_2012), nullptr);
    sql_server.commit();
    for (const gate_case& c : cases) {
        EXPECT_TRUE(runsFor(oracle, c.last_major, c.last_minor, c.step)) << c.step << " " << c.last_major;
        EXPECT_FALSE(runsFor(oracle, c.first_major, c.first_minor, c.step)) << c.step << " " << c.first_major;
        EXPECT_EQ(runsFor(sql_server, c.last_major, c.last_minor, c.step), !c.oracle_only) << c.step;
        // A file of version 0.0 runs every step up to its kind.
        EXPECT_EQ(runsFor(sql_server, 0, 0, c.step), !c.oracle_only && c.oldest_too) << c.step;
    }
    // The internal diagrams' perspectives are a matter of the first 5.x files only.
    EXPECT_FALSE(runsFor(sql_server, 4, 99, "internal diagram perspectives"));
    EXPECT_TRUE(runsFor(sql_server, 5, 0, "internal diagram perspectives"));
    // So are the trigger REFERENCING names, entered by every kind.
    EXPECT_FALSE(runsFor(oracle, 4, 99, "trigger referencing names"));
    EXPECT_TRUE(runsFor(sql_server, 5, 0, "trigger referencing names"));
}

// The N values are numbered twice for files up to 3.27; the second run
// finds nothing left to do.
TEST(UpgradeSequence, NValuesAreNumberedTwiceForTheOldestFiles) {
    object_test_model t;
    t.commit();
    EXPECT_TRUE(runsFor(t, 3, 27, "n values") && runsFor(t, 3, 27, "n values again"));
    EXPECT_FALSE(runsFor(t, 3, 28, "n values"));
    EXPECT_TRUE(runsFor(t, 3, 28, "n values again"));
}

TEST(UpgradeSequence, CurrentFilesOnlyBindTheirTypesAgain) {
    object_test_model t;
    t.commit();
    for (const auto& [major, minor] : {std::pair{7, 22}, std::pair{7, 16}}) {
        const upgrades::upgrade_run run(&t.model(), {major, minor});
        EXPECT_EQ(upgrades::upgradeStepsFor(run), std::vector<std::string>{"rebind built-in types"}) << minor;
    }
}

// A 4.0 file enters the old naming-rule conversion (which then does
// nothing), takes the 4.x steps and none of the 3.x ones.
TEST(UpgradeSequence, AVersionFourFileTakesOnlyTheStepsOfItsLine) {
    object_test_model t;
    ASSERT_NE(t.useDatabase(meta_type::oracle_11g), nullptr);
    t.commit();
    const upgrades::upgrade_run run(&t.model(), {4, 0});
    const std::vector<std::string> expected = {"rebind built-in types",
                                               "obsolete name rules",
                                               "default lob storage template",
                                               "carriage returns",
                                               "partition lob storages",
                                               "theme preview",
                                               "parent optionality",
                                               "note graphics",
                                               "subset objects",
                                               "n values again",
                                               "uniform size",
                                               "perspectives",
                                               "explorer list template",
                                               "z order",
                                               "not-null checks and column orders",
                                               "relation types",
                                               "relation parent keys",
                                               "view template",
                                               "synonym template",
                                               "tablespace groups",
                                               "profiles",
                                               "column display filters"};
    EXPECT_EQ(upgrades::upgradeStepsFor(run), expected);
}

// The theme preview of a 4.4 file is built only when the file has no
// internal model subset.
TEST(UpgradeSequence, AVersionFourFourFileGetsTheThemePreviewOnlyWithoutOne) {
    object_test_model t;
    t.commit();
    const bool has_preview = t.root()->num_children_of_type(meta_type::internal_model_subset) != 0;
    EXPECT_EQ(runsFor(t, 4, 4, "theme preview"), !has_preview);
    std::vector<opf::object*> internal;
    for (opf::object* child : t.root()->children())
        if (child->type() == meta_type::internal_model_subset) internal.push_back(child);
    for (opf::object* subset : internal) nbx_test::deleteOldObject(subset);
    EXPECT_TRUE(runsFor(t, 4, 4, "theme preview"));
    EXPECT_TRUE(runsFor(t, 4, 3, "theme preview"));
    EXPECT_FALSE(runsFor(t, 4, 5, "theme preview"));
}

// A file of the current version opens as it was written, in both forms,
// and tells nothing.
TEST(OlderModelFiles, ACurrentFileOpensAsWritten) {
    object_test_model t;
    ASSERT_NE(t.useDatabase(meta_type::oracle_11g), nullptr);
    t.create(meta_type::table, nullptr, "ORDERS");
    t.commit();
    const std::string before = nbx_test::describe_tree(*t.root(), true);
    for (const bool xml : {false, true}) {
        const nbx_test::older_file_read read = nbx_test::readAsOlderFile(t.model(), 7, 22, xml);
        ASSERT_NE(read.model, nullptr) << read.reason;
        EXPECT_EQ(nbx_test::describe_tree(*read.model->as_object(), true), before) << xml;
        EXPECT_TRUE(read.told.empty()) << read.told.front();
    }
}

// A new model written in the form of each version a gate names opens, in
// both forms, without a word, and holds again the default templates a new
// model holds (the file of that version lacked those added after it).
TEST(OlderModelFiles, AModelOfEveryGatedVersionOpensUpgraded) {
    const std::pair<std::int32_t, std::int32_t> versions[] = {
        {0, 0},  {1, 0},  {2, 0},  {2, 1},  {2, 9},  {3, 4},  {3, 5},  {3, 6},  {3, 7},  {3, 13}, {3, 15},
        {3, 20}, {3, 23}, {3, 26}, {3, 27}, {3, 29}, {3, 30}, {3, 32}, {3, 33}, {3, 34}, {3, 40}, {4, 0},
        {4, 1},  {4, 2},  {4, 3},  {4, 4},  {4, 10}, {4, 12}, {4, 13}, {4, 14}, {4, 20}, {5, 0},  {5, 2},
        {5, 4},  {5, 6},  {5, 8},  {5, 9},  {6, 0},  {7, 3},  {7, 6},  {7, 7},  {7, 9},  {7, 11}, {7, 15}};
    // Root references to the default templates: Default, Sequence, the two
    // check templates, LOB Storage, Explorer List, View, Synonym.
    const std::uint32_t defaults[] = {812, 654, 720, 721, 832, 1214, 177, 1354};
    // Every version on Oracle, whose kind runs every step; a few on SQL Server.
    std::vector<std::tuple<std::uint32_t, std::int32_t, std::int32_t>> runs;
    for (const auto& [major, minor] : versions) runs.emplace_back(meta_type::oracle_11g, major, minor);
    for (const auto& [major, minor] : {std::pair{0, 0}, std::pair{3, 5}, std::pair{4, 0}, std::pair{7, 9}})
        runs.emplace_back(meta_type::sql_server_2012, major, minor);
    for (const auto& [kind, major, minor] : runs) {
        {
            object_test_model t;
            ASSERT_NE(t.useDatabase(kind), nullptr);
            t.create(meta_type::column, t.create(meta_type::table, nullptr, "ORDERS"), "ID");
            t.commit();
            std::vector<std::uint32_t> held;
            for (const std::uint32_t d : defaults)
                if (opf::value_of<opf::object*>(*t.root(), d, nullptr) != nullptr) held.push_back(d);
            const bool xml = (major + minor) % 2 == 0;
            const nbx_test::older_file_read read = nbx_test::readAsOlderFile(t.model(), major, minor, xml);
            ASSERT_NE(read.model, nullptr) << kind << " " << major << "." << minor << ": " << read.reason;
            EXPECT_TRUE(read.told.empty()) << major << "." << minor << ": " << read.told.front();
            for (const std::uint32_t d : held)
                EXPECT_NE(opf::value_of<opf::object*>(*read.model->as_object(), d, nullptr), nullptr)
                    << kind << " " << major << "." << minor << " lacks " << d;
        }
    }
}

// Refuses every change of the object it observes.
class refusing_observer final : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message&) override { return false; }
};

// A step that counts fails: the sequence stops there, nothing that the
// earlier steps changed remains, later steps do not run, and the reason
// names the step, the object and the change refused.
TEST(UpgradeSequence, AFailingStepTakesBackEverythingWithItsReason) {
    object_test_model t;
    ASSERT_NE(t.useDatabase(meta_type::oracle_11g), nullptr);
    opf::object* tablespace = t.create(meta_type::tablespace, nullptr, "DATA");
    opf::object* procedure = t.create(meta_type::procedure, nullptr, "RECALC");
    ASSERT_TRUE(tablespace != nullptr && procedure != nullptr);
    t.commit();
    constexpr std::uint32_t initial_modifier = 114, dep_initial = 120, degree = 168, group_name = 429;
    nbx_test::storeOldValue(tablespace, dep_initial, opf::long_property(8));
    nbx_test::storeOldValue(tablespace, initial_modifier, opf::string_property("K"));
    nbx_test::storeOldValue(tablespace, group_name, opf::string_property("G1"));
    nbx_test::storeOldValue(procedure, degree, opf::bool_property(true));
    nbx_test::removeLaterDefaults(t.model(), 3, 5);
    refusing_observer refuser;
    ASSERT_TRUE(procedure->add_observer(&refuser));
    const std::string before = t.bytesWithoutIdCounter();
    const std::size_t history = t.model().history_size();

    EXPECT_FALSE(models::repairLoadedModel(&t.model(), 3, 5));
    EXPECT_FALSE(t.model().in_transaction());
    EXPECT_TRUE(t.bytesWithoutIdCounter() == before) << "the sizes converted before the failure are back";
    EXPECT_EQ(t.model().history_size(), history);
    EXPECT_EQ(t.root()->num_children_of_type(meta_type::tablespace_group), 0u);
    EXPECT_EQ(upgrades::takeUpgradeFailure(),
              "The model could not be upgraded from meta model version 3.5: setting PARALLEL from DEGREE failed: "
              "Procedure \"RECALC\" (id " +
                  std::to_string(procedure->id()) + "): setting \"PARALLEL\" was refused.");
    EXPECT_TRUE(upgrades::takeUpgradeNotes().empty());

    ASSERT_TRUE(procedure->remove_observer(&refuser));
    EXPECT_TRUE(models::repairLoadedModel(&t.model(), 3, 5));
    EXPECT_TRUE(opf::value_of<bool>(*procedure, 827, false));
    EXPECT_EQ(opf::value_of<std::int64_t>(*tablespace, 792, 0), 8 * 1024) << nbx_test::describe_tree(*tablespace);
    EXPECT_EQ(t.root()->num_children_of_type(meta_type::tablespace_group), 1u);
    EXPECT_TRUE(upgrades::takeUpgradeFailure().empty());
}

// A step whose failure does not stop the sequence still says what it could
// not upgrade: the model opens and the user is told.
TEST(UpgradeSequence, AnIncompleteStepThatDoesNotCountIsTold) {
    object_test_model t;
    opf::object* view = t.create(meta_type::view, nullptr, "ACTIVE_ORDERS");
    ASSERT_NE(view, nullptr);
    t.commit();
    nbx_test::removeLaterDefaults(t.model(), 7, 6);
    refusing_observer refuser;
    ASSERT_TRUE(view->add_observer(&refuser));
    const opf::meta_object* root_type = opf::framework::instance().meta_model().meta_object(opf::meta_type::model);
    ASSERT_NE(root_type, nullptr);
    auto* post_load = dynamic_cast<opf::post_model_load_semantic*>(root_type->semantic(12406));
    ASSERT_NE(post_load, nullptr);
    const nbx_test::captured_messages told;
    EXPECT_TRUE(post_load->do_it(&t.model(), 7, 6));
    ASSERT_TRUE(view->remove_observer(&refuser));
    ASSERT_EQ(told.texts().size(), 1u);
    // The database defaults that follow the upgrade may give the model its
    // default view template again; what the step did to the view is gone.
    EXPECT_EQ(view->inherits_from_at(0), nullptr) << "the step was undone whole";
    const std::string& note = told.texts()[0];
    const std::string expected_start =
        "The model was upgraded from meta model version 7.6, but adding the default "
        "view template was left undone: View \"ACTIVE_ORDERS\" (id " +
        std::to_string(view->id()) + "): inheriting from View Template";
    EXPECT_EQ(note.substr(0, expected_start.size()), expected_start) << note;
    EXPECT_NE(note.find("was refused."), std::string::npos) << note;
}

}  // namespace
}  // namespace nbx

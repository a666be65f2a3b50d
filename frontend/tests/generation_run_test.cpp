// The generator's run against the stub front end, whose templates write one
// line "pass:Type:Name" each: the output order is the oracle.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "domain_framework.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/schema_gen_options.h"
#include "nbx/scripts.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model_hold.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "stub_generation_fixture.h"

namespace dbf_test {
namespace {

using texts = std::vector<std::string>;

constexpr std::uint32_t pre_script_property = 494;
constexpr std::uint32_t post_script_property = 495;
constexpr std::uint32_t trigger_at_end_property = 1200;
constexpr std::uint32_t fk_with_alter_property = 260;

class GenerationRun : public GenerationModel {
protected:
    // The messages of the run without the sorts' own ("Sorting ...").
    texts run_messages() const {
        texts out;
        for (const std::string& message : context.messages)
            if (message.rfind("Sorting ", 0) != 0) out.push_back(message);
        return out;
    }
    static texts sorted(texts lines) {
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    opf::object* trigger(opf::object* owner, const std::string& name, bool at_end) {
        opf::object* t = m().create(type::trigger, owner, name);
        EXPECT_NE(t, nullptr) << name;
        if (at_end) {
            EXPECT_TRUE(m().set(t, trigger_at_end_property, opf::bool_property(true)));
        }
        return t;
    }
};

TEST_F(GenerationRun, AContextWithoutAModelAnswersFalseWithNothingWritten) {
    recording_context empty;
    generator->set_context(&empty);
    EXPECT_FALSE(generator->do_schema_generation());
    EXPECT_TRUE(generator->generated_scripts().empty());
    EXPECT_TRUE(empty.messages.empty());
    EXPECT_TRUE(empty.errors.empty());
    EXPECT_TRUE(empty.ranges.empty());
}

TEST_F(GenerationRun, TheProgressTextsNameEveryCreatePassInTheTypeOrder) {
    table("Alpha");
    ASSERT_TRUE(run());
    const texts messages = run_messages();
    ASSERT_EQ(messages.size(), 8u);
    // "Schema Generation Started on " + ctime (which ends with a line feed) + " ..."
    const std::string started = "Schema Generation Started on ";
    EXPECT_EQ(messages[0].rfind(started, 0), 0u) << messages[0];
    EXPECT_EQ(messages[0].size(), started.size() + 25 + 4) << messages[0];
    EXPECT_EQ(messages[0].substr(messages[0].size() - 5), "\n ...");
    EXPECT_EQ((texts{messages.begin() + 1, messages.end() - 1}),
              (texts{"Estimating number of steps...\n", "Generating Roles ...\n", "Generating Types ...\n",
                     "Generating Tables...\n", "Generating Views ...\n", "Generating Triggers ...\n"}));
    EXPECT_EQ(messages[7].rfind("Schema Generation Finished on ", 0), 0u) << messages[7];
    EXPECT_EQ(messages[7].substr(messages[7].size() - 5), "\n ...");
    EXPECT_EQ(lines(), (texts{"create:Table:Alpha"}));
}

TEST_F(GenerationRun, DropsComeFirstAndWriteTheirMessagesOnlyWhenSomethingIsDropped) {
    option("Drop Tables", true);
    option("Drop Roles", true);
    table("Alpha");
    ASSERT_TRUE(run());
    const texts messages = run_messages();
    // Roles have nothing to drop: no message; the table drop pass always speaks.
    EXPECT_EQ(messages[2], "Dropping Tables...\n");
    EXPECT_EQ(messages[3], "Generating Roles ...\n");
}

TEST_F(GenerationRun, CountObjectsWeighsEveryListAndTheRunAdvancesByTheSameWeights) {
    option("Create Views", true);
    option("Create Triggers", true);
    table("Alpha");
    table("Beta");
    selected.insert(m().create(type::view, nullptr, "Gamma"));
    // A trigger of the model: a type of its own (2), not one of a table's.
    selected.insert(m().create(type::trigger, nullptr, "Delta"));
    ASSERT_TRUE(run());
    ASSERT_EQ(context.ranges.size(), 1u);
    // Two tables created (5 each), a view (3), a trigger (2).
    EXPECT_EQ(context.ranges[0], 2 * 5 + 3 + 2);
    EXPECT_EQ(context.advanced, context.ranges[0]);
    EXPECT_EQ(sorted(lines()),
              (texts{"create:Table:Alpha", "create:Table:Beta", "create:Trigger:Delta", "create:View:Gamma"}));
}

TEST_F(GenerationRun, AdvanceStepsWeighsEachKind) {
    using kind = dbf::base_schema_generation::AdvanceType;
    struct weight {
        std::uint32_t type;
        int kind;
        long steps;
    };
    for (const weight& w :
         {weight{6, 0, 5}, weight{14, 0, 3}, weight{13, 0, 2}, weight{6, 1, 1}, weight{12, 2, 2}, weight{6, 3, 7}})
        EXPECT_EQ(generator->advance_steps(w.type, static_cast<kind>(w.kind)), w.steps) << w.type << " " << w.kind;
}

TEST_F(GenerationRun, PreAndPostScriptsSurroundTheirObjectAndTheModelSurroundsTheRun) {
    option("Generate Pre Scripts", true);
    option("Generate Post Scripts", true);
    opf::object* alpha = table("Alpha");
    ASSERT_TRUE(m().set(alpha, pre_script_property, opf::string_property("pre:Alpha\n")));
    ASSERT_TRUE(m().set(alpha, post_script_property, opf::string_property("post:Alpha\n")));
    ASSERT_TRUE(m().set(m().root(), pre_script_property, opf::string_property("pre:Model\n")));
    ASSERT_TRUE(m().set(m().root(), post_script_property, opf::string_property("post:Model\n")));
    ASSERT_TRUE(run());
    EXPECT_EQ(lines(), (texts{"pre:Model", "pre:Alpha", "create:Table:Alpha", "post:Alpha", "post:Model"}));
}

// The user closes the model while its generation reports progress: the run
// works on the model's objects to its end, so the close is refused and the
// model stays open and whole; once the run is over it closes as ever.
TEST_F(GenerationRun, AModelClosedWhileItsGenerationRunsStaysOpenToTheEnd) {
    option("Generate Post Scripts", true);
    table("Alpha");
    table("Beta");
    ASSERT_TRUE(m().set(m().root(), post_script_property, opf::string_property("post:Model\n")));
    const opf::guid id = m().model().model_id();
    std::vector<bool> closed;
    context.on_progress = [&] { closed.push_back(opf::framework::instance().delete_object(m().root())); };
    ASSERT_TRUE(run());
    context.on_progress = nullptr;
    EXPECT_EQ(closed, std::vector<bool>(closed.size(), false));
    EXPECT_FALSE(closed.empty());
    EXPECT_EQ(opf::framework::instance().find_model(id), &m().model());
    EXPECT_EQ(sorted(lines()), (texts{"create:Table:Alpha", "create:Table:Beta", "post:Model"}));
    EXPECT_FALSE(opf::model_held_open(m().model())) << "the hold goes with the run";
}

TEST_F(GenerationRun, PreAndPostScriptsNeedTheirOptions) {
    option("Generate Pre Scripts", false);
    option("Generate Post Scripts", false);
    opf::object* alpha = table("Alpha");
    ASSERT_TRUE(m().set(alpha, pre_script_property, opf::string_property("pre:Alpha\n")));
    ASSERT_TRUE(m().set(m().root(), post_script_property, opf::string_property("post:Model\n")));
    ASSERT_TRUE(run());
    EXPECT_EQ(lines(), (texts{"create:Table:Alpha"}));
}

TEST_F(GenerationRun, TriggersMarkedForTheEndFollowAllTables) {
    option("Create Triggers", true);
    opf::object* alpha = table("Alpha");
    trigger(alpha, "Late", true);
    trigger(alpha, "Inline", false);
    table("Beta");
    ASSERT_TRUE(run());
    const texts out = lines();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(sorted({out[0], out[1]}), (texts{"create:Table:Alpha", "create:Table:Beta"}));
    EXPECT_EQ(out[2], "create:Trigger:Late");
}

TEST_F(GenerationRun, TheOptionForAllTableTriggersAtTheEndTakesEveryTrigger) {
    option("Create Triggers", true);
    option("Create Table Triggers At End", true);
    opf::object* alpha = table("Alpha");
    trigger(alpha, "Second", false);
    trigger(alpha, "First", true);
    ASSERT_TRUE(run());
    const texts out = lines();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], "create:Table:Alpha");
    EXPECT_EQ(sorted({out[1], out[2]}), (texts{"create:Trigger:First", "create:Trigger:Second"}));
}

TEST_F(GenerationRun, AnEmptyTriggerTextBringsNeitherItsPreNorItsPostScript) {
    option("Create Triggers", true);
    option("Generate Pre Scripts", true);
    option("Generate Post Scripts", true);
    opf::object* alpha = table("Alpha");
    for (const char* name : {"BrokenLate", "Late"}) {
        opf::object* t = trigger(alpha, name, true);
        ASSERT_TRUE(m().set(t, pre_script_property, opf::string_property(std::string("pre:") + name + "\n")));
        ASSERT_TRUE(m().set(t, post_script_property, opf::string_property(std::string("post:") + name + "\n")));
    }
    ASSERT_TRUE(run());
    EXPECT_EQ(lines(), (texts{"create:Table:Alpha", "pre:Late", "create:Trigger:Late", "post:Late"}));
    EXPECT_EQ(context.errors.size(), 1u);
}

TEST_F(GenerationRun, CancelKeepsTheTextsSoFarAndAnswersFalse) {
    for (const char* name : {"T1", "T2", "T3", "T4", "T5"}) table(name);
    ASSERT_TRUE(run());
    const std::size_t whole = generator->generated_scripts().size();
    ASSERT_EQ(whole, 5u);
    // The table pass asks before each table: the third question stops the run.
    context.asked = 0;
    context.cancel_after = 2;
    context.messages.clear();
    EXPECT_FALSE(run());
    EXPECT_EQ(generator->generated_scripts().size(), 2u);
    ASSERT_FALSE(context.messages.empty());
    EXPECT_EQ(context.messages.back(), "Generating Tables...\n");
}

// The host's whole-run limit for the test below, in seconds.
int oneSecondRunLimit(const char* section, const char* key, int defaultValue) {
    return std::string(section) == "Settings" && std::string(key) == "ScriptRunTimeLimit" ? 1 : defaultValue;
}

// A generation is one run of scripts: once it is past the run's time limit
// (here while the window drains its events between two tables) it starts no
// further script, says why and answers false, and the next run has a
// deadline of its own.
TEST_F(GenerationRun, ARunPastItsTimeLimitStopsAndSaysSo) {
    option("Generate Pre Scripts", true);
    for (const char* name : {"Alpha", "Beta", "Gamma"}) {
        ASSERT_TRUE(m().set(table(name), pre_script_property, opf::string_property(std::string("pre:") + name + "\n")));
    }
    struct HostLimit {
        HostLimit() { nbx::NBXModel::setGetIntPrefCallback(oneSecondRunLimit); }
        ~HostLimit() { nbx::NBXModel::setGetIntPrefCallback(nullptr); }
    } host;
    bool slept = false;
    context.on_progress = [&] {
        if (!std::exchange(slept, true)) std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    };
    EXPECT_FALSE(run());
    context.on_progress = nullptr;
    ASSERT_EQ(context.errors.size(), 1u);
    EXPECT_NE(context.errors[0].find("The run of scripts ran longer than its time limit of 1 second; the generation stops"),
              std::string::npos)
        << context.errors[0];
    EXPECT_LT(lines().size(), 6u) << "not every table was generated";
    context.errors.clear();
    EXPECT_TRUE(run());
    EXPECT_TRUE(context.errors.empty());
    EXPECT_EQ(lines().size(), 6u);
}

TEST_F(GenerationRun, ATemplateErrorNamesTheObjectAndTheRunGoesOn) {
    opf::object* broken = table("BrokenTable");
    table("Fine");
    ASSERT_TRUE(run());
    ASSERT_EQ(context.errors.size(), 1u);
    const std::string prefix = "Table " + opf::object_full_path_name(broken) + ": ";
    EXPECT_EQ(context.errors[0].rfind(prefix, 0), 0u) << context.errors[0];
    EXPECT_NE(context.errors[0].find("Error"), std::string::npos) << context.errors[0];
    EXPECT_EQ(lines(), (texts{"create:Table:Fine"}));
}

TEST_F(GenerationRun, ASecondRunStartsEmpty) {
    table("Alpha");
    ASSERT_TRUE(run());
    const std::vector<std::string> first = generator->generated_scripts();
    ASSERT_TRUE(run());
    EXPECT_EQ(generator->generated_scripts(), first);
}

// A run looks for a missing script file once; the file the user adds
// between two runs is read by the next run, and by no run still open.
TEST_F(GenerationRun, APreScriptFileAddedBetweenTwoRunsIsReadByTheSecond) {
    option("Generate Pre Scripts", true);
    table("Alpha");
    table("Beta");
    ASSERT_TRUE(run());
    EXPECT_EQ(lines(), (texts{"create:Table:Alpha", "create:Table:Beta"}));
    const std::filesystem::path file = scripts_folder / "Scripts" / "Database" /
                                       nbx::NBXDatabase::databaseScriptsFolder(postgresql) / "Table" / "Pre Script.vbs";
    opf::object* gamma = table("Gamma");
    {
        const nbx::NBXScriptLookupRun still_open;
        std::string text;
        EXPECT_FALSE(nbx::NBXObject::preScript(gamma, text));
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << "pre:from the file\n";
        EXPECT_FALSE(nbx::NBXObject::preScript(gamma, text)) << text;
    }
    ASSERT_TRUE(run());
    EXPECT_EQ(lines(), (texts{"pre:from the file", "create:Table:Alpha", "pre:from the file", "create:Table:Beta",
                              "pre:from the file", "create:Table:Gamma"}));
}

// Every table reads its type's template from the same kept text until
// something can have changed it: each step below is followed by a run.
TEST_F(GenerationRun, EachChangeOfATablesTemplateReachesTheNextRun) {
    constexpr std::uint32_t script_text_property = 339;
    const opf::meta_property* create_script =
        opf::framework::instance().meta_model().meta_object(type::table)->property_by_name("Create Script");
    ASSERT_NE(create_script, nullptr);
    opf::object* database_script =
        nbx::NBXScript::findDbScriptByProperty(&m().model(), type::table, create_script->id());
    ASSERT_NE(database_script, nullptr);
    const auto writing = [](const std::string& word) {
        return opf::string_property(
            "Sub Evaluate_OnLoad()\n"
            "    Set Context = CreateObject(\"TPX.ScriptContext\")\n"
            "    Context.ScriptDocument.Write \"" +
            word +
            ":\" & Context.Object.Name & vbLf\n"
            "End Sub\n");
    };
    opf::object* alpha = table("Alpha");
    table("Beta");
    struct step {
        const char* what;
        std::function<void()> change;
        texts expected;
    };
    const step steps[] = {
        {"the stub's template", [] {}, {"create:Table:Alpha", "create:Table:Beta"}},
        {"the database's template edited",
         [&] { ASSERT_TRUE(m().set(database_script, script_text_property, writing("one"))); },
         {"one:Alpha", "one:Beta"}},
        {"a table given a template of its own",
         [&] { ASSERT_TRUE(m().set(alpha, create_script->id(), writing("own"))); },
         {"own:Alpha", "one:Beta"}},
        {"the database's template edited again",
         [&] { ASSERT_TRUE(m().set(database_script, script_text_property, writing("two"))); },
         {"own:Alpha", "two:Beta"}},
        {"the table's own template deleted",
         [&] {
             m().begin();
             ASSERT_TRUE(alpha->delete_property(create_script->id()));
         },
         {"two:Alpha", "two:Beta"}},
    };
    for (const step& s : steps) {
        s.change();
        ASSERT_TRUE(run()) << s.what;
        EXPECT_EQ(lines(), s.expected) << s.what;
    }
}

// Refuses sets of "Generate FK With Alter" while switched on.
class refuse_fk_with_alter final : public opf::pre_prop_set_semantic {
public:
    int id() const override { return 990331; }
    bool do_it(opf::object*, std::uint32_t property_id, const opf::abstract_property*, opf::object*) override {
        return !(on && property_id == fk_with_alter_property);
    }
    static inline bool on = false;
};

// The hook joins the option set's hooks before any option set is made (the
// merged hook lists are built on first use).
class refusal_hook_environment : public testing::Environment {
public:
    void SetUp() override {
        nbx_test::domain_framework();
        ASSERT_TRUE(opf::framework::instance()
                        .meta_model()
                        .meta_object(type::schema_gen_option_set)
                        ->add_semantic(new refuse_fk_with_alter));
    }
};
[[maybe_unused]] testing::Environment* const refusal_hook =
    testing::AddGlobalTestEnvironment(new refusal_hook_environment);

class refusal_switch {
public:
    refusal_switch() { refuse_fk_with_alter::on = true; }
    ~refusal_switch() { refuse_fk_with_alter::on = false; }
    refusal_switch(const refusal_switch&) = delete;
    refusal_switch& operator=(const refusal_switch&) = delete;
};

TEST_F(GenerationRun, ARefusedForeignKeyOptionChangeFailsTheRunWithItsReason) {
    option("Generate FK", true);
    option("Alphabetical Table Create Order", false);
    option("Generate FK With Alter", false);
    option("Create Triggers", true);
    opf::object* alpha = table("Alpha");
    opf::object* beta = table("Beta");
    relation(beta, alpha, "AlphaBeta");
    trigger(alpha, "Late", true);
    refusal_switch refusing;
    EXPECT_FALSE(run());
    ASSERT_EQ(context.errors.size(), 1u);
    EXPECT_NE(context.errors[0].find("\"Generate FK With Alter\""), std::string::npos) << context.errors[0];
    // The run ended in the table pass: no trigger, no finished message.
    for (const std::string& line : lines()) EXPECT_EQ(line.rfind("create:Table:", 0), 0u) << line;
    EXPECT_EQ(context.messages.back(), "Generating Tables...\n");
    EXPECT_FALSE(nbx::NBXSchemaGenOptionSet::fkConstraintAsAlter(options));
}

TEST_F(GenerationRun, InAlphabeticalOrderTablesGoWithoutForeignKeysAndTheirRelationsFollowAsAlter) {
    option("Generate FK", true);
    option("Alphabetical Table Create Order", true);
    opf::object* alpha = table("Alpha");
    opf::object* beta = table("Beta");
    relation(beta, alpha, "AlphaBeta");
    relation(alpha, beta, "BetaAlpha");
    ASSERT_TRUE(run());
    const texts out = lines();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(sorted({out[0], out[1]}), (texts{"create:Table:Alpha nofk", "create:Table:Beta nofk"}));
    EXPECT_EQ(sorted({out[2], out[3]}),
              (texts{"create:Relation:AlphaBeta asalter", "create:Relation:BetaAlpha asalter"}));
    // The temporary switch is rolled back.
    EXPECT_TRUE(nbx::NBXSchemaGenOptionSet::createFkConstraint(options));
    // Each table's relations weigh 2 after it.
    EXPECT_EQ(context.ranges[0], 2 * 5 + 2 * 2);
    EXPECT_EQ(context.advanced, context.ranges[0]);
}

TEST_F(GenerationRun, SwitchingFkWithAlterOnForTheAlphabeticalOrderIsOneUndoableEdit) {
    option("Generate FK", true);
    option("Alphabetical Table Create Order", true);
    option("Generate FK With Alter", false);
    ASSERT_TRUE(nbx::NBXSchemaGenOptionSet::tablesInAlphaOrder(options));
    opf::object* alpha = table("Alpha");
    relation(table("Beta"), alpha, "AlphaBeta");
    ASSERT_TRUE(run());
    EXPECT_TRUE(nbx::NBXSchemaGenOptionSet::fkConstraintAsAlter(options));
    EXPECT_TRUE(nbx::NBXSchemaGenOptionSet::createFkConstraint(options));
    EXPECT_FALSE(m().model().in_transaction());
    EXPECT_EQ(m().model().undo_name(), "Schema Gen FK Option Change");
    const texts out = lines();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2], "create:Relation:AlphaBeta asalter");
    m().model().undo();
    EXPECT_FALSE(nbx::NBXSchemaGenOptionSet::fkConstraintAsAlter(options));
}

}  // namespace
}  // namespace dbf_test

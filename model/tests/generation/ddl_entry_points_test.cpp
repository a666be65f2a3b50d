// The DDL generation entry points: which objects a forward script covers
// (narrowed by subset, schemas, tablespaces, flags and option sets), the
// joining of the generator's texts, and the answers without a usable
// plug-in. The recording test plug-in's generator writes back what it was
// handed (recording_plugin.cpp), one line per text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hooks/diagrams/model_subset.h"
#include "kind_model.h"
#include "nbx/database_interfaces.h"
#include "nbx/ddl_generation.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/schema_gen_options.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "recording_context.h"

namespace {

namespace type = nbx::meta_type;
using nbx::NBXModel;

constexpr std::uint32_t postgresql = type::postgresql_13;
constexpr std::uint32_t schema_property = 54;
constexpr std::uint32_t tablespace_property = 131;
constexpr std::uint32_t generate_property = 76;
constexpr std::uint32_t not_displayed_property = 77;

std::vector<std::string>& ddlLoaderMessages() {
    static std::vector<std::string> messages;
    return messages;
}
void recordDdlLoaderMessage(const std::string& message) { ddlLoaderMessages().push_back(message); }

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The "object <type> <path>" lines of a recorded script, as "<type> <path>".
std::vector<std::string> recordedObjects(const std::string& script) {
    std::vector<std::string> objects;
    for (const std::string& line : linesOf(script))
        if (line.rfind("object ", 0) == 0) objects.push_back(line.substr(7));
    return objects;
}

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string objectLine(const opf::object* o) { return std::to_string(o->type()) + " " + opf::object_full_path_name(o); }

class DdlEntryPoints : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        nbx::NBXDBFInterfaces::setMessageCallback(&recordDdlLoaderMessage);
        ASSERT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_DDL_TEST_PLUGIN_FOLDER));
    }
    static void TearDownTestSuite() { nbx::NBXDBFInterfaces::setMessageCallback(nullptr); }

    void SetUp() override {
        ddlLoaderMessages().clear();
        sales = k.m.create(type::schema, nullptr, "Sales");
        hr = k.m.create(type::schema, nullptr, "HR");
        ops = k.m.create(type::schema, nullptr, "ops");
        fast = k.m.create(type::tablespace, nullptr, "fast");
        slow = k.m.create(type::tablespace, nullptr, "slow");
        orders = table("ORDERS", sales, fast);
        staff = table("STAFF", hr, slow);
        jobs = table("JOBS", ops, fast);
        ASSERT_NE(jobs, nullptr);
        k.m.commit();
    }

    // A table with a column, a key, an index and a trigger.
    opf::object* table(const std::string& name, opf::object* schema, opf::object* tablespace) {
        opf::object* t = k.m.create(type::table, nullptr, name);
        if (t == nullptr || !k.m.set(t, schema_property, opf::reference_property(schema)) ||
            !k.m.set(t, tablespace_property, opf::reference_property(tablespace)))
            return nullptr;
        if (k.m.create(type::column, t, name + "_ID") == nullptr ||
            k.m.create(type::key_constraint, t, name + "_PK") == nullptr ||
            k.m.create(type::index, t, name + "_IX") == nullptr ||
            k.m.create(type::trigger, t, name + "_TR") == nullptr)
            return nullptr;
        return t;
    }

    std::vector<std::string> tablesIn(const std::string& script) const {
        std::vector<std::string> tables;
        for (const opf::object* t : {orders, staff, jobs})
            if (holds(recordedObjects(script), objectLine(t))) tables.push_back(opf::object_name(t));
        return tables;
    }

    // Deletes every option set, so that no current one is left.
    bool dropOptionSets() {
        std::vector<opf::object*> sets;
        opf::children_by_type(k.m.root(), sets, type::schema_gen_option_set);
        k.m.begin();
        for (opf::object* set : sets)
            if (!opf::framework::instance().delete_object(set)) return false;
        k.m.commit();
        return NBXModel::currentSchemaGenOptionSet(&k.m.model(), true) == nullptr;
    }

    // The table and its children.
    std::vector<const opf::object*> subTree(const opf::object* t) const {
        std::vector<const opf::object*> all{t};
        for (const opf::object* c : t->children()) all.push_back(c);
        return all;
    }

    nbx_test::kind_model k{postgresql};
    opf::object* sales = nullptr;
    opf::object* hr = nullptr;
    opf::object* ops = nullptr;
    opf::object* fast = nullptr;
    opf::object* slow = nullptr;
    opf::object* orders = nullptr;
    opf::object* staff = nullptr;
    opf::object* jobs = nullptr;
};

using Tables = std::vector<std::string>;

// The current option set narrows the walk to the types it creates or drops:
// a table's columns are no such type (its own script writes them).
TEST_F(DdlEntryPoints, WithoutNamesTheScriptCoversWhatTheCurrentOptionSetGenerates) {
    const opf::object* current = NBXModel::currentSchemaGenOptionSet(&k.m.model(), true);
    ASSERT_NE(current, nullptr);
    ASSERT_FALSE(nbx::NBXSchemaGenOptionSet::hasOptionToGenerateObjectType(current, type::column));
    const std::string script = NBXModel::generateCreateScript(&k.m.model(), "", "", "", "");
    const std::vector<std::string> lines = linesOf(script);
    ASSERT_GE(lines.size(), 3u) << script;
    EXPECT_EQ(lines[0], "kind " + std::to_string(postgresql));
    EXPECT_EQ(lines[1], "subset ");
    EXPECT_EQ(lines[2], "option set " + opf::object_name(current));
    const std::vector<std::string> objects = recordedObjects(script);
    for (const opf::object* t : {orders, staff, jobs}) {
        for (const opf::object* o : subTree(t)) {
            const bool generated = nbx::NBXSchemaGenOptionSet::hasOptionToGenerateObjectType(current, o->type());
            EXPECT_EQ(holds(objects, objectLine(o)), generated) << objectLine(o);
        }
    }
    EXPECT_TRUE(holds(objects, objectLine(orders)));
    EXPECT_TRUE(ddlLoaderMessages().empty());
}

// A model without option sets: every object the kind has, down to the columns.
TEST_F(DdlEntryPoints, WithoutAnOptionSetTheScriptCoversEveryDisplayedAndGeneratedObject) {
    ASSERT_TRUE(dropOptionSets());
    const std::string script = NBXModel::generateCreateScript(&k.m.model(), "", "", "", "");
    EXPECT_EQ(linesOf(script).at(2), "option set ");
    const std::vector<std::string> objects = recordedObjects(script);
    for (const opf::object* t : {orders, staff, jobs})
        for (const opf::object* o : subTree(t)) EXPECT_TRUE(holds(objects, objectLine(o))) << objectLine(o);
    for (const opf::object* o : {sales, hr, ops, fast, slow})
        EXPECT_TRUE(holds(objects, objectLine(o))) << objectLine(o);
}

TEST_F(DdlEntryPoints, NameListsAreTrimmedSkipEmptyItemsAndMatchInAnyLetterCase) {
    EXPECT_EQ(nbx::generationNameList(" sales ,,\tHR\r\n, "), (std::vector<std::string>{"sales", "HR"}));
    EXPECT_TRUE(nbx::generationNameList("").empty());
    EXPECT_TRUE(nbx::generationNameList(" , ,").empty());

    struct row {
        const char* schemas;
        const char* storage;
        Tables tables;
    };
    const row rows[] = {
        {" sales ,, hr\t", "", {"ORDERS", "STAFF"}},
        {"SALES", "", {"ORDERS"}},
        {"nosuch, Ops", "", {"JOBS"}},
        {"nosuch", "", {"ORDERS", "STAFF", "JOBS"}},  // no schema found: no schema filter
        {"", " FAST ", {"ORDERS", "JOBS"}},
        {"sales,ops", "slow", {}},
        {"hr, ops", "slow,,fast", {"STAFF", "JOBS"}},
    };
    for (const row& r : rows) {
        const std::string script = NBXModel::generateCreateScript(&k.m.model(), "", "", r.schemas, r.storage);
        Tables expected = r.tables;
        EXPECT_EQ(tablesIn(script), expected) << "schemas \"" << r.schemas << "\" storage \"" << r.storage << '"';
    }
    std::vector<std::string> unknown;
    const std::vector<opf::object*> found =
        nbx::topLevelObjectsNamed(&k.m.model(), type::schema, "ops, nosuch ,sales", &unknown);
    EXPECT_EQ(found, (std::vector<opf::object*>{ops, sales})) << "in list order";
    EXPECT_EQ(unknown, std::vector<std::string>{"nosuch"});
}

TEST_F(DdlEntryPoints, ASubsetAndSchemasTogetherKeepTheTablesThatPassBoth) {
    ASSERT_TRUE(dropOptionSets());
    opf::object* subset = k.m.create(type::model_subset, nullptr, "Billing");
    ASSERT_TRUE(nbx::diagrams::NBXModelSubset::addObject(subset, orders));
    ASSERT_TRUE(nbx::diagrams::NBXModelSubset::addObject(subset, jobs));
    k.m.commit();

    const std::string both = NBXModel::generateCreateScript(&k.m.model(), "billing", "", "Sales,HR", "");
    EXPECT_EQ(tablesIn(both), Tables{"ORDERS"});
    EXPECT_EQ(linesOf(both).at(1), "subset Billing");
    const std::vector<std::string> objects = recordedObjects(both);
    EXPECT_TRUE(holds(objects, objectLine(sales))) << "a schema is no table of the subset";
    EXPECT_TRUE(holds(objects, objectLine(hr)));

    EXPECT_EQ(tablesIn(NBXModel::generateCreateScript(&k.m.model(), "Billing", "", "", "")),
              (Tables{"ORDERS", "JOBS"}));
    EXPECT_EQ(tablesIn(NBXModel::generateCreateScript(&k.m.model(), "Billing", "", "", "slow")), Tables{});
    const std::string unknownSubset = NBXModel::generateCreateScript(&k.m.model(), "Nosuch", "", "", "");
    EXPECT_EQ(tablesIn(unknownSubset), (Tables{"ORDERS", "STAFF", "JOBS"})) << "an unknown subset is ignored";
    EXPECT_EQ(linesOf(unknownSubset).at(1), "subset ");
}

TEST_F(DdlEntryPoints, ATableNotGeneratedOrNotDisplayedIsLeftOutWithEverythingUnderIt) {
    ASSERT_TRUE(dropOptionSets());
    ASSERT_TRUE(k.m.set(staff, generate_property, opf::bool_property(false)));
    ASSERT_TRUE(k.m.set(jobs, not_displayed_property, opf::bool_property(true)));
    opf::object* hiddenColumn = k.m.create(type::column, orders, "HIDDEN");
    ASSERT_TRUE(k.m.set(hiddenColumn, not_displayed_property, opf::bool_property(true)));
    k.m.commit();

    const std::vector<std::string> objects =
        recordedObjects(NBXModel::generateCreateScript(&k.m.model(), "", "", "", ""));
    for (const opf::object* t : {staff, jobs})
        for (const opf::object* o : subTree(t)) EXPECT_FALSE(holds(objects, objectLine(o))) << objectLine(o);
    EXPECT_FALSE(holds(objects, objectLine(hiddenColumn)));
    EXPECT_TRUE(holds(objects, objectLine(orders->child_at(type::column, 0))));
}

TEST_F(DdlEntryPoints, AnOptionSetWithoutATypesOptionsCollectsNothingOfThatTypeOrBelow) {
    opf::object* bare = k.m.create(type::schema_gen_option_set, nullptr, "No Tables");
    ASSERT_NE(bare, nullptr);
    k.m.commit();
    for (const std::uint32_t option : {nbx::NBXSchemaGenOptionSet::createObjectPropertyType(bare->type(), type::table),
                                       nbx::NBXSchemaGenOptionSet::dropObjectPropertyType(bare->type(), type::table)}) {
        ASSERT_NE(option, 0u);
        k.m.begin();
        (void)bare->delete_property(option);  // a value it never had is no failure
        k.m.commit();
    }
    ASSERT_FALSE(nbx::NBXSchemaGenOptionSet::hasOptionToGenerateObjectType(bare, type::table));
    ASSERT_TRUE(nbx::NBXSchemaGenOptionSet::hasOptionToGenerateObjectType(bare, type::index))
        << "indexes have options of their own, yet are not reached";

    const std::string script = NBXModel::generateCreateScript(&k.m.model(), "", "no TABLES", "", "");
    EXPECT_EQ(linesOf(script).at(2), "option set No Tables");
    for (const std::string& line : recordedObjects(script)) {
        EXPECT_NE(line.rfind(std::to_string(type::table) + " ", 0), 0u) << line;
        EXPECT_NE(line.rfind(std::to_string(type::index) + " ", 0), 0u) << line;
    }
    EXPECT_FALSE(recordedObjects(script).empty()) << "other top-level types are still collected";

    const std::string unknownSet = NBXModel::generateCreateScript(&k.m.model(), "", "Nosuch", "", "");
    EXPECT_EQ(linesOf(unknownSet).at(2),
              "option set " + opf::object_name(NBXModel::currentSchemaGenOptionSet(&k.m.model(), true)));
}

TEST_F(DdlEntryPoints, TheAlterScriptAppendsWhatTheGeneratorWroteToTheOutput) {
    const std::shared_ptr<opf::delta> summary = k.m.model().transaction_delta(nullptr);
    nbx_test::recording_context context(&k.m.model(), true);
    context.set_transaction_summary(summary);
    std::string output = "-- before\n";
    EXPECT_TRUE(NBXModel::generateAlterScript(&k.m.model(), context, output));
    const std::vector<std::string> lines = linesOf(output);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "-- before");
    EXPECT_EQ(lines[1], "kind " + std::to_string(postgresql));
    EXPECT_TRUE(holds(lines, "alter created " + std::to_string(type::table) + " ORDERS")) << output;

    // Nothing to generate: still true, since the output holds text.
    nbx_test::recording_context empty(&k.m.model(), true);
    std::string kept = "-- kept\n";
    EXPECT_TRUE(NBXModel::generateAlterScript(&k.m.model(), empty, kept));
    EXPECT_EQ(kept.rfind("-- kept\nkind ", 0), 0u);
}

// A kind whose plug-in is missing, and one whose plug-in's factory answers null.
TEST_F(DdlEntryPoints, WithoutAGeneratorTheCreateScriptIsEmptyAndTheAlterScriptFalse) {
    struct row {
        std::uint32_t kind;
        std::vector<std::string> messages;
    };
    const row rows[] = {
        {type::mysql_8_0, {"Unable to load library - FE_MySQL, 2"}},
        {type::sql_server_2019, {}},
    };
    for (const row& r : rows) {
        ddlLoaderMessages().clear();
        nbx_test::kind_model other(r.kind);
        ASSERT_EQ(NBXModel::databaseType(&other.m.model()), r.kind);
        EXPECT_EQ(NBXModel::generateCreateScript(&other.m.model(), "", "", "", ""), "");
        nbx_test::recording_context context(&other.m.model(), true);
        std::string output = "-- untouched";
        EXPECT_FALSE(NBXModel::generateAlterScript(&other.m.model(), context, output));
        EXPECT_EQ(output, "-- untouched");
        EXPECT_EQ(ddlLoaderMessages(), r.messages) << "kind " << r.kind;
    }
}

}  // namespace

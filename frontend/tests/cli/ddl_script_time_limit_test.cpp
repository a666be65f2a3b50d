// quillmarsh-ddl on models whose scripts never end, with the real
// PostgreSQL front end: each evaluation is bounded by the time limit the
// environment sets, and the run ends as a failed generation with a line that
// names the object and its script, writing nothing. And a script that lets
// go of a chain of 200,000 objects at once, which the run survives.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ddl_program_run.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace {

namespace type = nbx::meta_type;

constexpr std::uint32_t create_script_property = 242;
constexpr std::uint32_t pre_script_property = 494;
constexpr const char* endless_script = "Sub Evaluate_OnLoad()\n  x = 0\n  Do\n    x = x + 1\n  Loop\nEnd Sub\n";
constexpr const char* chain_script =
    "Sub Evaluate_OnLoad()\n"
    "  Set Document = CreateObject(\"TPX.ScriptContext\").ScriptDocument\n"
    "  Set h = New Link : Set c = h\n"
    "  For i = 1 To 200000 : Set n = New Link : Set c.Nx = n : Set c = n : Next\n"
    "  Set c = Nothing : Set n = Nothing : Set h = Nothing\n"
    "  Document.Write \"-- freed\"\n"
    "End Sub\n"
    "Class Link\n  Public Nx\nEnd Class\n";

class DdlScriptTimeLimit : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("quillmarsh_ddl_limit_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ::setenv("QM_SCRIPT_TIME_LIMIT", "1", 1);
    }
    void TearDown() override {
        ::unsetenv("QM_SCRIPT_TIME_LIMIT");
        std::filesystem::remove_all(folder_);
    }

    // A PostgreSQL model with the tables ORDERS and STAFF; `endless` says
    // where the script that never ends stands.
    std::string model(const std::string& endless) const {
        nbx_test::kind_model k(type::postgresql_13);
        opf::object* orders = k.m.create(type::table, nullptr, "ORDERS");
        EXPECT_NE(k.m.create(type::table, nullptr, "STAFF"), nullptr);
        opf::object* options = nbx::NBXModel::currentSchemaGenOptionSet(&k.m.model(), true);
        const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type::schema_gen_option_set);
        EXPECT_TRUE(k.m.set(options, meta->property_by_name("Generate Pre Scripts")->id(), opf::bool_property(true)));
        if (endless == "model pre script") {
            EXPECT_TRUE(k.m.set(k.m.root(), pre_script_property, opf::string_property(endless_script)));
        }
        if (endless == "long chain") {
            EXPECT_TRUE(k.m.set(k.m.root(), pre_script_property, opf::string_property(chain_script)));
        }
        if (endless == "table pre script") {
            EXPECT_TRUE(k.m.set(orders, pre_script_property, opf::string_property(endless_script)));
        }
        if (endless == "table create script") {
            EXPECT_TRUE(k.m.set(orders, create_script_property, opf::string_property(endless_script)));
        }
        k.m.commit();
        const std::string path = (folder_ / "model.qmx").string();
        std::string reason;
        EXPECT_TRUE(nbx::NBXModel::saveFile(&k.m.model(), path, false, false, &reason)) << reason;
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(DdlScriptTimeLimit, AnEndlessScriptIsAGenerationErrorNamingTheObjectAndTheScript) {
    const struct {
        const char* endless;
        std::string line;  // how the error line starts, and what it holds
        std::string holds;
    } rows[] = {
        {"model pre script", "quillmarsh-ddl: error: Model : ", "ran longer than its time limit (Pre Script)"},
        {"table pre script", "quillmarsh-ddl: error: Table ORDERS: ", "ran longer than its time limit (Pre Script)"},
        {"table create script",
         "quillmarsh-ddl: error: Table ORDERS: ", "ran longer than its time limit (Create Script)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.endless);
        const std::string path = model(row.endless);
        const auto script = folder_ / "out.sql";
        std::ofstream(script, std::ios::binary) << "-- the previous script\n";
        const auto started = std::chrono::steady_clock::now();
        const ddl_program_run r =
            runDdlProgram(QM_DDL_PATH, QM_PROGRAM_PLUGIN_FOLDER, {path, "-o", script.string()}, folder_ / "err.txt");
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        std::istringstream lines(r.err);
        int stopped = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("ran longer than its time limit") == std::string::npos) continue;
            ++stopped;
            EXPECT_EQ(line.rfind(row.line, 0), 0u) << line;
            EXPECT_NE(line.find(row.holds), std::string::npos) << line;
            EXPECT_NE(line.find("Line: 3  Char: 3"), std::string::npos) << line;
        }
        EXPECT_EQ(stopped, 1) << r.err;
        EXPECT_NE(r.err.find("quillmarsh-ddl: the generation reported errors; no script written"), std::string::npos)
            << r.err;
        std::ifstream written(script, std::ios::binary);
        std::ostringstream text;
        text << written.rdbuf();
        EXPECT_EQ(text.str(), "-- the previous script\n");
    }
}

TEST_F(DdlScriptTimeLimit, AScriptThatLetsGoOfALongChainOfObjectsRunsThrough) {
    ::unsetenv("QM_SCRIPT_TIME_LIMIT");  // the default limit: the chain takes its time
    const std::string path = model("long chain");
    const ddl_program_run r = runDdlProgram(QM_DDL_PATH, QM_PROGRAM_PLUGIN_FOLDER, {path}, folder_ / "err.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("-- freed", 0), 0u) << r.out.substr(0, 200);
}

}  // namespace

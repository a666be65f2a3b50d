// quillmarsh-ddl on hostile models, with the real PostgreSQL front end: a
// Pre Script that doubles a text without end, one that asks for the longest
// Space, one that recurses without end, and many scripts each within the
// time limit of one script. Each run ends with its error naming the object
// and the script, exit 1, in bounded memory (the peak the kernel counted for
// the process) and time, and the output file stays as it was.
//
// The runs are watched: one whose memory passes a ceiling far below what an
// unbounded script takes is killed, so that a bound that fails is a failing
// test, never a machine out of memory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "program_run.h"
#include "watched_program_run.h"

namespace {

namespace type = nbx::meta_type;

constexpr std::uint32_t limits_pre_script_property = 494;
constexpr int kDdlBudgetMiB = 64;

std::string limitsOnLoad(const std::string& body) { return "Sub Evaluate_OnLoad()\n" + body + "End Sub\n"; }

class DdlScriptLimits : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("quillmarsh_ddl_limits_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A PostgreSQL model with `tables` tables, the model's Pre Script
    // `modelScript` and each table's `tableScript` (empty: none).
    std::string model(const std::string& modelScript, int tables = 1, const std::string& tableScript = "") const {
        nbx_test::kind_model k(type::postgresql_13);
        for (int i = 1; i <= tables; ++i) {
            opf::object* table = k.m.create(type::table, nullptr, "T" + std::to_string(i));
            if (!tableScript.empty()) {
                EXPECT_TRUE(k.m.set(table, limits_pre_script_property, opf::string_property(tableScript)));
            }
        }
        opf::object* options = nbx::NBXModel::currentSchemaGenOptionSet(&k.m.model(), true);
        const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type::schema_gen_option_set);
        EXPECT_TRUE(k.m.set(options, meta->property_by_name("Generate Pre Scripts")->id(), opf::bool_property(true)));
        if (!modelScript.empty()) {
            EXPECT_TRUE(k.m.set(k.m.root(), limits_pre_script_property, opf::string_property(modelScript)));
        }
        k.m.commit();
        const std::string path = (folder_ / "model.qmx").string();
        std::string reason;
        EXPECT_TRUE(nbx::NBXModel::saveFile(&k.m.model(), path, false, false, &reason)) << reason;
        return path;
    }

    qm_test::watched_run ddl(const std::string& path, std::vector<std::pair<std::string, std::string>> environment,
                             const std::filesystem::path& script) const {
        environment.emplace_back("QM_PLUGIN_DIR", QM_PROGRAM_PLUGIN_FOLDER);
        environment.emplace_back("XDG_DATA_HOME", (folder_ / "no-user-data").string());
        environment.emplace_back("QM_SCRIPT_MEMORY_LIMIT", std::to_string(kDdlBudgetMiB));
        return qm_test::runWatched({QM_DDL_PATH, path, "-o", script.string()}, environment, folder_ / "err.txt",
                                   {.ceilingKiB = std::size_t{2} << 20, .time = std::chrono::seconds(120)});
    }

    std::filesystem::path folder_;
};

TEST_F(DdlScriptLimits, AHostileScriptEndsWithItsErrorInBoundedMemoryAndTime) {
    const auto script = folder_ / "out.sql";
    // What the program itself takes on a model whose script is harmless.
    std::ofstream(script, std::ios::binary) << "";
    const qm_test::watched_run plain = ddl(model(limitsOnLoad("  x = 1\n")), {}, script);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_FALSE(plain.stopped);

    const struct {
        const char* what;
        std::string modelScript;
        int tables;
        std::string tableScript;
        std::vector<std::pair<std::string, std::string>> environment;
        std::string error;  // what the error line holds
        std::string at;     // where it stands
    } rows[] = {
        {"a text doubled without end", limitsOnLoad("  s = \"ab\"\n  Do\n    s = s & s\n  Loop\n"), 1, "", {},
         "Out of memory: the scripts' memory limit of 64 MiB is reached (Pre Script)", "Model : "},
        {"Space of the largest Long", limitsOnLoad("  s = Space(2^31 - 1)\n  x = Len(s)\n"), 1, "", {},
         "Out of string space (Pre Script)", "Model : "},
        {"a recursion without end", "Function F(n)\n  F = F(n + 1)\nEnd Function\n" + limitsOnLoad("  x = F(1)\n"), 1, "",
         {}, "Out of stack space", "Model : "},
        {"many scripts each within the time limit of one", "", 6,
         // 0.6 s each, far within the 3 s of one script; six of them past the 2 s of the run
         limitsOnLoad("  t = Timer\n  Do While Timer - t < 0.6 And Timer >= t\n  Loop\n"),
         {{"QM_SCRIPT_TIME_LIMIT", "3"}, {"QM_SCRIPT_RUN_TIME_LIMIT", "2"}},
         // the script stopped says "(Pre Script)"; one that ended just past the deadline is
         // followed by the generation's own line at its table
         "The run of scripts ran longer than its time limit", "Table T"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::ofstream(script, std::ios::binary) << "-- the previous script\n";
        const qm_test::watched_run r = ddl(model(row.modelScript, row.tables, row.tableScript), row.environment, script);
        EXPECT_FALSE(r.stopped) << "killed at " << r.peakKiB << " KiB after " << r.elapsed.count() << " ms";
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        std::istringstream lines(r.err);
        int errors = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("quillmarsh-ddl: error: ", 0) != 0) continue;
            ++errors;
            EXPECT_EQ(line.rfind("quillmarsh-ddl: error: " + row.at, 0), 0u) << line;
            EXPECT_NE(line.find(row.error), std::string::npos) << line;
        }
        EXPECT_EQ(errors, 1) << r.err;
        EXPECT_NE(r.err.find("no script written"), std::string::npos) << r.err;
        EXPECT_EQ(cliFileText(script), "-- the previous script\n");
        // The scripts' budget, and what the allocator keeps of what they let
        // go, above what the program takes anyway.
        EXPECT_LT(r.peakKiB, plain.peakKiB + 6 * kDdlBudgetMiB * 1024u) << "plain run: " << plain.peakKiB << " KiB";
        EXPECT_LT(r.elapsed, std::chrono::seconds(60));
    }
}

}  // namespace

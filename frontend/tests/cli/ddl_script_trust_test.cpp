// A model's scripts are untrusted code: quillmarsh-ddl with the real
// PostgreSQL front end on models the tests make, whose Pre Script, an
// object's own Create Script or a computed text they read asks for a class
// that reaches beyond the model (the script framework: save, load, close; the
// collection of every open model). Each such run is a script error naming
// the class, reported against the object whose script it was: exit 1,
// nothing written, no file touched. What the templates legitimately create
// stays open to them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ddl_program_run.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A script whose Evaluate_OnLoad runs `body` after taking the context.
std::string onLoad(const std::string& body) {
    return "Sub Evaluate_OnLoad()\n"
           "  Set Context = CreateObject(\"TPX.ScriptContext\")\n"
           "  Set Document = Context.ScriptDocument\n" +
           body + "End Sub\n";
}

class DdlScriptTrust : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("quillmarsh_ddl_trust_test_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        victim_ = folder_ / "victim.txt";
        std::ofstream(victim_) << "notes\n";
        for (const char* option : {"Create Tables", "Generate Pre Scripts", "Generate Post Scripts"})
            m.set_option(option, true);
        orders_ = m.create(type::table, nullptr, "ORDERS");
        m.column(orders_, "ORDER_ID", "integer");
        m.commit();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string save(const std::string& name) {
        m.commit();
        return saveModelForDdl(m.model(), folder_ / name);
    }

    ddl_program_run ddl(const std::string& model, const std::filesystem::path& output) const {
        return runDdlProgram(QM_DDL_PATH, QM_PROGRAM_PLUGIN_FOLDER,
                             {model, "--option-set", "Test Options", "-o", output.string()}, folder_ / "stderr.txt");
    }

    // The files of the folder besides the model files, the victim and the stderr file.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> stray;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name != "victim.txt" && entry.path().extension() != ".qmx") stray.push_back(name);
        }
        return stray;
    }

    plugin_test::plugin_model m{type::postgresql_13, QM_PROGRAM_PLUGIN_FOLDER};
    opf::object* orders_ = nullptr;
    std::filesystem::path folder_;
    std::filesystem::path victim_;
};

// What a hostile script does once it holds the class it asks for.
struct HostileCase {
    const char* what;
    const char* progId;
    std::string body;  // after `Set x = CreateObject(progId)`
};

std::vector<HostileCase> hostileCases(const std::string& victim, const std::string& other) {
    return {
        {"overwrite a file", "TPX.ScriptFramework", "  x.SaveModel \"" + victim + "\", x.CreateModel()\n"},
        {"read another model", "TPX.ScriptFramework",
         "  Set o = x.LoadModel(\"" + other + "\")\n  Document.Write o.Name\n"},
        {"close every open model", "TPX.ScriptFramework",
         "  For Each one In x.ActiveModels\n    x.CloseModel one\n  Next\n"},
        {"reach the other open models", "TPX.QMModelCollection",
         "  For Each one In x\n    Document.Write one.Name\n  Next\n"},
        {"ask by versioned ProgID", "TPX.ScriptFramework.1", "  x.SaveModel \"" + victim + "\", x.CreateModel()\n"},
    };
}

std::string hostileBody(const HostileCase& c) {
    return std::string("  Set x = CreateObject(\"") + c.progId + "\")\n" + c.body;
}

void expectRefused(const ddl_program_run& r, const std::filesystem::path& output, const std::string& object,
                   const HostileCase& c) {
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(output)) << "no script written";
    const std::string named = std::string("ActiveX component can't create object: '") + c.progId + "'";
    EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("quillmarsh-ddl: error: " + object + ": "), std::string::npos)
        << "the error names the object whose script it was\n"
        << r.err;
    EXPECT_NE(r.err.find("the generation reported errors; no script written"), std::string::npos) << r.err;
}

TEST_F(DdlScriptTrust, AModelsPreScriptCannotReachFilesOrOtherModels) {
    const std::string other = save("other.qmx");
    for (const HostileCase& c : hostileCases(victim_.string(), other)) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m.set_text(m.root(), "Pre Script", onLoad(hostileBody(c))));
        const std::string model = save("hostile.qmx");
        const auto output = folder_ / "out.sql";
        const ddl_program_run r = ddl(model, output);
        expectRefused(r, output, "Model " + opf::object_full_path_name(m.root()), c);
        EXPECT_EQ(fileText(victim_), "notes\n");
        EXPECT_EQ(strayFiles(), std::vector<std::string>{});
    }
}

TEST_F(DdlScriptTrust, AnObjectsOwnCreateAndPostScriptsCannotReachFilesOrOtherModels) {
    const std::string other = save("other.qmx");
    for (const char* property : {"Create Script", "Post Script"}) {
        for (const HostileCase& c : hostileCases(victim_.string(), other)) {
            SCOPED_TRACE(std::string(property) + ": " + c.what);
            ASSERT_TRUE(m.set_text(orders_, property, onLoad(hostileBody(c))));
            const std::string model = save("hostile.qmx");
            const auto output = folder_ / "out.sql";
            const ddl_program_run r = ddl(model, output);
            expectRefused(r, output, "Table " + opf::object_full_path_name(orders_), c);
            EXPECT_EQ(fileText(victim_), "notes\n");
            EXPECT_EQ(strayFiles(), std::vector<std::string>{});
            ASSERT_TRUE(m.set_text(orders_, property, ""));
        }
    }
}

// The Pre Script reads a text the model computes from another table's own
// Drop Script (which the forward run does not run itself): that script runs
// untrusted too. The model reads a failed text quietly, as no value, so the
// run goes on without it and touches nothing.
TEST_F(DdlScriptTrust, ATextComputedForATemplateRunsUntrusted) {
    const std::string other = save("other.qmx");
    opf::object* staff = m.create(type::table, nullptr, "STAFF");
    ASSERT_TRUE(
        m.set_text(m.root(), "Pre Script",
                   onLoad("  Set t = Context.Object.ChildByName(\"Table\", \"STAFF\")\n"
                          "  Document.Write \"-- [\" & t.Property(\"Evaluated Drop Script\").AsString & \"]\" & "
                          "vbLf\n")));
    for (const HostileCase& c : hostileCases(victim_.string(), other)) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m.set_text(staff, "Drop Script", onLoad(hostileBody(c))));
        const std::string model = save("hostile.qmx");
        const auto output = folder_ / "out.sql";
        const ddl_program_run r = ddl(model, output);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string script = fileText(output);
        EXPECT_NE(script.find("-- []\n"), std::string::npos) << script;
        EXPECT_NE(script.find("CREATE TABLE"), std::string::npos) << script;
        EXPECT_EQ(fileText(victim_), "notes\n");
        std::filesystem::remove(output);
        EXPECT_EQ(strayFiles(), std::vector<std::string>{});
    }
}

// What the templates and the global namespace create stays open to a model's
// scripts: the script context, the document, a dictionary, and the classes
// that made by a script wrap nothing.
TEST_F(DdlScriptTrust, TheClassesOfTheModelsObjectModelStayOpen) {
    ASSERT_TRUE(m.set_text(m.root(), "Pre Script",
                           onLoad("  Set d = CreateObject(\"Scripting.Dictionary\")\n"
                                  "  d.Add \"k\", Context.Object.Name\n"
                                  "  n = 0\n"
                                  "  For Each p In Array(\"TPX.ScriptDocument\", \"TPX.QMObject\", "
                                  "\"TPX.QMObjectCollection\", \"TPX.QMPropertyValue\", \"TPX.QMModel\", "
                                  "\"TPX.QMMetaModel\", \"TPX.ChildOrderItem\")\n"
                                  "    If IsObject(CreateObject(p)) Then n = n + 1\n"
                                  "  Next\n"
                                  "  Document.Write \"-- pre \" & d(\"k\") & \" \" & n & vbLf\n")));
    const std::string model = save("friendly.qmx");
    const auto output = folder_ / "out.sql";
    const ddl_program_run r = ddl(model, output);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string script = fileText(output);
    EXPECT_NE(script.find("-- pre " + opf::object_name(m.root()) + " 7\n"), std::string::npos) << script;
    EXPECT_NE(script.find("CREATE TABLE"), std::string::npos) << script;
}

}  // namespace

// The outside automation client: a .vbs file run by qm-script reaches the
// engine's classes as an outside program would, and nothing waits for a
// user: the libraries' messages and questions, and the script's own dialogs,
// go to stderr with their default answers.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "domain_framework.h"
#include "kind_model.h"
#include "nbx/database_interfaces.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/notifier.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "process.h"
#include "unattended_host.h"

namespace {

namespace ex = nbx::NBXException;

struct ClientRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string clientFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AutomationClient : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qm_script_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Runs the script with the test plug-ins, or with the plug-ins of
    // `pluginFolder` when one is given.
    ClientRun run(const std::string& script, const std::string& arguments = "",
                  const std::string& pluginFolder = QM_TEST_PLUGIN_FOLDER) {
        const auto path = folder_ / "script.vbs";
        std::ofstream(path, std::ios::binary) << script;
        return runFile(path, arguments, pluginFolder);
    }

    ClientRun runFile(const std::filesystem::path& path, const std::string& arguments = "",
                      const std::string& pluginFolder = QM_TEST_PLUGIN_FOLDER) {
        const auto errFile = folder_ / "stderr.txt";
        const std::string command = "QM_PLUGIN_DIR=" + pluginFolder + " " + std::string(QM_SCRIPT_PATH) + " " +
                                    path.string() + " " + arguments + " 2>" + errFile.string();
        ClientRun result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return result;
        char buffer[256];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, read);
        const int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.err = clientFileText(errFile);
        return result;
    }

    std::filesystem::path folder_;
};

TEST_F(AutomationClient, AScriptReachesTheFrameworkAndNeverWaits) {
    const ClientRun r = run(R"(
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.CreateModel()
model.BeginTransaction "Build"
Set t = fw.CreateObject("Table", model.AsObject)
model.EndTransaction
fw.SaveModel "ignored.nbx", Nothing
WScript.Echo TypeName(t), t.TypeName, fw.ActiveModels.Count
WScript.Echo MsgBox("Go on?", vbYesNo + vbDefaultButton2) = vbNo
WScript.Echo InputBox("Name?", "", "ORDERS")
model.EndTransaction
)");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "QMObject Table 1\nTrue\nORDERS\n");
    EXPECT_EQ(r.err, "No Model open to save\nGo on?\nName? [answered ORDERS]\nNo transaction to commit!\n");
}

// A SaveModel that writes no file is answered to the script as it always
// was, and the script goes on; the run as a whole fails and its last line
// says why, unless the script chose a failing code of its own.
TEST_F(AutomationClient, ASaveModelThatWroteNoFileFailsTheRun) {
    const auto readOnly = folder_ / "read-only.nbx";
    std::ofstream(readOnly, std::ios::binary) << "old";
    std::filesystem::permissions(readOnly, std::filesystem::perms(0444));
    const std::string saved = (folder_ / "saved.nbx").string();
    const std::string start = R"(
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.CreateModel()
)";
    const struct {
        std::string steps;
        int exitCode;
        std::string lastLine;  // of stderr; empty: stderr is empty
    } rows[] = {
        {"fw.SaveModel \"" + saved + "\", model\n", 0, ""},
        {"fw.SaveModel \"" + readOnly.string() + "\", model\n", 1,
         "qm-script: 1 save of a model failed; the last: " + readOnly.string() + ": cannot save " + readOnly.string() +
             ": the file is read-only"},
        {"model.BeginTransaction \"Open\"\nfw.SaveModel \"" + saved + "\", model\nmodel.RollbackTransaction\n", 1,
         "qm-script: 1 save of a model failed; the last: " + saved + ": a transaction of the model is open"},
        {"fw.SaveModel \"" + readOnly.string() + "\", model\nfw.SaveModel \"" + (folder_ / "no/such.nbx").string() +
             "\", model\nWScript.Echo \"on\"\nWScript.Quit 3\n",
         3,
         "qm-script: 2 saves of a model failed; the last: " + (folder_ / "no/such.nbx").string() + ": cannot save " +
             (folder_ / "no/such.nbx").string() + ": No such file or directory"},
    };
    for (const auto& row : rows) {
        const ClientRun r = run(start + row.steps);
        EXPECT_EQ(r.exitCode, row.exitCode) << row.steps << r.err;
        if (row.lastLine.empty()) {
            EXPECT_EQ(r.err, "") << row.steps;
            continue;
        }
        ASSERT_FALSE(r.err.empty()) << row.steps;
        const std::string text = r.err.substr(0, r.err.size() - 1);
        EXPECT_EQ(text.substr(text.rfind('\n') + 1), row.lastLine) << r.err;
        EXPECT_EQ(r.err.back(), '\n');
    }
    std::ifstream in(readOnly, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

TEST_F(AutomationClient, LoadsPlugInsFromTheFolderItIsGiven) {
    const std::string script = R"(
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.CreateModel()
)";
    const auto empty = folder_ / "no-plugins";
    std::filesystem::create_directories(empty);
    const ClientRun without = run(script, "", empty.string());
    EXPECT_EQ(without.exitCode, 0);
    EXPECT_EQ(without.err, "Unable to load library - FE_SQLServer, 2\n") << "a new model asks its plug-in for scripts";

    const ClientRun with = run(script);
    EXPECT_EQ(with.exitCode, 0);
    EXPECT_EQ(with.err, "");
}

// Each refusal is answered where the script can see it, and the script goes
// on: the sandboxed classes with error 429, a file outside the scripts
// folder with an empty text (its reason on stderr), an argument of the wrong
// kind with False.
TEST_F(AutomationClient, AScriptCannotReachFilesOrProcesses) {
    const ClientRun r = run(R"(
On Error Resume Next
For Each progId In Array("Scripting.FileSystemObject", "WScript.Shell")
    Set o = CreateObject(progId)
    WScript.Echo progId, Err.Number, Err.Description
    Err.Clear
Next
On Error GoTo 0
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.CreateModel()
WScript.Echo "[" & fw.Evaluate("../../etc/passwd") & "]"
WScript.Echo model.AsObject.Equals(fw), model.AsObject.Equals(model), model.AsObject.Equals(model.AsObject)
)");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "Scripting.FileSystemObject 429 ActiveX component can't create object: 'Scripting.FileSystemObject'\n"
              "WScript.Shell 429 ActiveX component can't create object: 'WScript.Shell'\n"
              "[]\n"
              "False False True\n");
    EXPECT_EQ(r.err, "No folder is set for the user's scripts\n") << "the reason the file was not read";
}

TEST_F(AutomationClient, AScriptThatLeavesATransactionOpenChangesNothing) {
    const auto saved = folder_ / "saved.nbx";
    const ClientRun r = run(R"(
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.CreateModel()
fw.SaveModel WScript.Arguments(0), model
model.BeginTransaction "Left open"
Set t = fw.CreateObject("Table", model.AsObject)
fw.SaveModel WScript.Arguments(0) & ".again", model
WScript.Echo model.AsObject.Id > 0
)",
                            saved.string());
    EXPECT_EQ(r.exitCode, 1) << "the save that wrote no file fails the run\n" << r.err;
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(std::filesystem::exists(saved.string() + ".again")) << "a model in a transaction is not saved";
}

// With the program's plug-ins, a script's model parses its SQL through the
// parser of its database kind: a star select lists the columns of its table
// as simple items, and a check constraint's condition
// reads back qualified by its table's schema. A C host that opens the saved
// model through the C entry points reads the same qualified text.
TEST_F(AutomationClient, ScriptsAndCHostsReadAModelsSqlThroughTheParserOfItsKind) {
    const auto saved = folder_ / "parsed.nbx";
    const ClientRun r = run(R"(Option Explicit
Dim fw, model, root
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.CreateModel()
Set root = model.AsObject
Sub SetValue(obj, propertyName, text, target)
    Dim value
    Set value = model.CreatePropertyValue(obj.TypeName, propertyName)
    If target Is Nothing Then value.FromString text Else value.FromObject target
    If Not obj.SetProperty(propertyName, value) Then Err.Raise 5, , "cannot set " & propertyName
End Sub
Dim schema, table, column, view, core, check, part
model.BeginTransaction "Build"
Set schema = fw.CreateObject("Schema", root)
SetValue schema, "Name", "S", Nothing
Set table = fw.CreateObject("Table", root)
SetValue table, "Name", "T", Nothing
SetValue table, "Schema", "", schema
For Each column In Array("A", "B")
    SetValue fw.CreateObject("Column", table), "Name", column, Nothing
Next
Set check = fw.CreateObject("Check Constraint", table)
For Each part In check.Children("Table Based Expression")
    SetValue part, "SQL DDL", "A > B", Nothing
Next
Set view = fw.CreateObject("View", root)
For Each core In view.Children("Select")
    Exit For
Next
SetValue fw.CreateObject("Select From", core), "Parent Table", "", table
SetValue core, "Select Is Star", "True", Nothing
model.EndTransaction
fw.SaveModel WScript.Arguments(0), model
For Each part In core.Children("Expression Column")
    WScript.Echo "item " & part.Property("SQL DDL").AsString & " reads " & part.Property("Referenced Column").AsObject.Name
Next
For Each part In check.Children("Table Based Expression")
    WScript.Echo "check " & part.Property("SQL DDL Evaluated with Owners").AsString
Next
)",
                            saved.string(), QM_PROGRAM_PLUGIN_FOLDER);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "item S.T.A reads A\nitem S.T.B reads B\ncheck S.T.A > S.T.B\n") << r.err;

    // The C host names no plug-in folder: the entry points take the one of their library.
    const qm_testing::command_result host = qm_testing::run_command(
        {"env", "-u", "QM_PLUGIN_DIR", QM_C_HOST_SQL_PATH, saved.string()}, "", (folder_ / "c_host").string());
    EXPECT_EQ(host.exit_code, 0) << host.errors;
    EXPECT_EQ(host.output, "S.T.A > S.T.B\n") << host.errors;
}

// The outside client keeps the framework's whole surface (create, save, load)
// while a text the model computes from its own script, read by the client,
// runs with the model's object model only: the framework it asks for is
// refused, so the text has no value and no file is touched.
TEST_F(AutomationClient, TheClientSavesAndLoadsWhileTheModelsOwnScriptsCannot) {
    const auto saved = folder_ / "saved.nbx";
    const auto victim = folder_ / "victim.txt";
    std::ofstream(victim) << "notes\n";
    const ClientRun r = run(R"vbs(
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.CreateModel()
model.BeginTransaction "Build"
Set t = fw.CreateObject("Table", model.AsObject)
Set v = model.CreatePropertyValue("Table", "Name")
v.FromString "ORDERS"
t.SetProperty "Name", v
Set v = model.CreatePropertyValue("Table", "Create Script")
v.FromString "Sub Evaluate_OnLoad()" & vbLf & _
    "Set Context = CreateObject(""TPX.ScriptContext"")" & vbLf & _
    "Set Document = Context.ScriptDocument" & vbLf & _
    "Document.Write ""made""" & vbLf & _
    "Set f = CreateObject(""TPX.ScriptFramework"")" & vbLf & _
    "f.SaveModel """ & WScript.Arguments(1) & """, f.CreateModel()" & vbLf & _
    "End Sub"
WScript.Echo t.SetProperty("Create Script", v)
model.EndTransaction
WScript.Echo "[" & t.Property("Evaluated Create Script").AsString & "]"
fw.SaveModel WScript.Arguments(0), model
Set again = fw.LoadModel(WScript.Arguments(0))
WScript.Echo again.AsObject.Children("Table").Count, again.AsObject.Children("Table").Item(1).Name
)vbs",
                            saved.string() + " " + victim.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "True\n[]\n1 ORDERS\n");
    EXPECT_EQ(clientFileText(victim), "notes\n");
    EXPECT_TRUE(std::filesystem::exists(saved));
}

// The names of the owner's children of one meta type, in child order.
std::vector<std::string> exampleChildNames(const opf::object* owner, std::uint32_t type) {
    std::vector<opf::object*> children;
    owner->children(children);
    std::vector<std::string> names;
    for (const opf::object* child : children)
        if (child->type() == type) names.push_back(opf::object_name(child));
    return names;
}

const opf::object* exampleChildNamed(const opf::object* owner, std::uint32_t type, const std::string& name) {
    std::vector<opf::object*> children;
    owner->children(children);
    for (const opf::object* child : children)
        if (child->type() == type && opf::object_name(child) == name) return child;
    return nullptr;
}

// A script's new model holds the templates of the types its database has,
// and a change of database, as a script makes it, makes the new database's
// and deletes those it lacks.
TEST_F(AutomationClient, AModelHoldsTheTemplatesOfItsDatabaseThroughEveryChange) {
    const ClientRun r = run(R"(
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.CreateModel()
Set root = model.AsObject
Sub Show()
    shown = ""
    For Each t In Array("MView Column Template", "Tablespace Template", "Materialized View Template", _
                        "Materialized View Log Template", "Sequence Template", "LOB Storage Template", _
                        "PGSQL Sequence Template", "Role Template", "User Template", "Synonym Template", _
                        "Profile Template")
        If Not root.ChildByName(t, "<default>") Is Nothing Then shown = shown & t & ";"
    Next
    WScript.Echo root.Property("Current Database").AsObject.TypeName & ": " & shown
End Sub
Show
For Each kind In Array("Oracle 11g", "PostgreSQL 13", "SQL Server 2012", "Logical")
    model.BeginTransaction "Change Current Database"
    Set current = model.CreatePropertyValue("Model", "Current Database")
    current.FromObject fw.CreateObject(kind, root)
    If Not root.SetProperty("Current Database", current) Then WScript.Echo "refused: " & kind
    model.EndTransaction
    Show
Next
)");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "SQL Server 2012: Sequence Template;Role Template;User Template;Synonym Template;\n"
              "Oracle 11g: MView Column Template;Tablespace Template;Materialized View Template;"
              "Materialized View Log Template;Sequence Template;LOB Storage Template;Role Template;User Template;"
              "Synonym Template;Profile Template;\n"
              "PostgreSQL 13: MView Column Template;Tablespace Template;Materialized View Template;"
              "PGSQL Sequence Template;Role Template;\n"
              "SQL Server 2012: Sequence Template;Role Template;User Template;Synonym Template;\n"
              "Logical: \n");
}

// The example of the README builds its model, saves it in either form, and
// the saved file opens with its tables, keys and relation.
TEST_F(AutomationClient, TheExampleBuildsAModelThatOpens) {
    for (const char* name : {"orders.nbx"}) {
        const auto saved = folder_ / name;
        const ClientRun r = runFile(std::filesystem::path(QM_EXAMPLES_DIR) / "build_model.vbs", saved.string());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");

        nbx_test::domain_framework();  // the domain's meta model, as the program has it
        std::string reason;
        opf::model* m = nbx::NBXModel::load(saved.string().c_str(), &reason);
        ASSERT_NE(m, nullptr) << name << ": " << reason;
        const opf::object* root = m->as_object();
        EXPECT_EQ(exampleChildNames(root, nbx::meta_type::table),
                  (std::vector<std::string>{"CUSTOMER", "PRODUCT", "ORDERS"}))
            << name;
        for (const char* table : {"CUSTOMER", "PRODUCT", "ORDERS"}) {
            const opf::object* t = exampleChildNamed(root, nbx::meta_type::table, table);
            ASSERT_NE(t, nullptr) << table;
            const auto keys = exampleChildNames(t, nbx::meta_type::key_constraint);
            EXPECT_EQ(keys, std::vector<std::string>{std::string("PK_") + table}) << table;
        }
        const opf::object* orders = exampleChildNamed(root, nbx::meta_type::table, "ORDERS");
        ASSERT_NE(orders, nullptr);
        std::vector<opf::object*> children;
        orders->children(children);
        const opf::object* relation = nullptr;
        for (const opf::object* child : children)
            if (child->type() == nbx::meta_type::relation) relation = child;
        ASSERT_NE(relation, nullptr) << name;
        const auto parent = relation->get_property(57);  // Parent Table
        ASSERT_TRUE(parent) << name;
        const auto* reference = dynamic_cast<const opf::reference_property*>(parent.get());
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(opf::object_name(reference->value()), "CUSTOMER") << name;
        // The parent's key migrated into ORDERS, named by the model's macro.
        EXPECT_EQ(exampleChildNames(orders, nbx::meta_type::column),
                  (std::vector<std::string>{"ORDER_ID", "ORDERED_ON", "CUSTOMER_CUSTOMER_ID"}))
            << name;
        const bool closed = opf::framework::instance().delete_object(m->as_object());
        EXPECT_TRUE(closed);
    }
}

// A script asks a model for its create script: the four names reach the
// generator of the model's plug-in (the recording test plug-in writes back
// what it was handed); a database without a usable generator answers empty.
TEST_F(AutomationClient, AScriptAsksTheModelForItsCreateScript) {
    std::string postgresql;
    std::string sqlServer;
    for (const std::uint32_t kind : {nbx::meta_type::postgresql_13, nbx::meta_type::sql_server_2019}) {
        nbx_test::kind_model k(kind);
        opf::object* sales = k.m.create(nbx::meta_type::schema, nullptr, "Sales");
        opf::object* orders = k.m.create(nbx::meta_type::table, nullptr, "ORDERS");
        ASSERT_TRUE(k.m.set(orders, 54, opf::reference_property(sales)));
        ASSERT_NE(k.m.create(nbx::meta_type::table, nullptr, "STAFF"), nullptr);
        k.m.commit();
        const std::string path = (folder_ / (std::to_string(kind) + ".qmx")).string();
        ASSERT_TRUE(nbx::NBXModel::saveFile(&k.m.model(), path, false, false));
        (kind == nbx::meta_type::postgresql_13 ? postgresql : sqlServer) = path;
    }
    const std::string script = R"(
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
WScript.StdOut.Write "[" & model.DDL("", "", " sales ", "") & "]"
)";
    const ClientRun r = run(script, postgresql, QM_DDL_TEST_PLUGIN_FOLDER);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("[kind " + std::to_string(nbx::meta_type::postgresql_13) + "\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\nobject 6 ORDERS\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("STAFF"), std::string::npos) << "only the tables of schema Sales";

    const ClientRun none = run(script, sqlServer, QM_DDL_TEST_PLUGIN_FOLDER);
    EXPECT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(none.out, "[]");
}

TEST(UnattendedHost, FindsPlugInsBesideTheProgramUnlessTold) {
    EXPECT_EQ(tpx::client::pluginFolder("/opt/quillmarsh/bin/qm-script", nullptr), "/opt/quillmarsh/lib");
    EXPECT_EQ(tpx::client::pluginFolder("/opt/quillmarsh/bin/qm-script", ""), "/opt/quillmarsh/lib");
    EXPECT_EQ(tpx::client::pluginFolder("/opt/quillmarsh/bin/qm-script", "/srv/plugins/"), "/srv/plugins/");
    EXPECT_EQ(tpx::client::pluginFolder("/opt/quillmarsh/bin/qm-script", "plugins"),
              (std::filesystem::current_path() / "plugins").lexically_normal());
}

TEST(UnattendedHost, QuestionsTakeTheLibrarysDefaultAnswers) {
    ex::handler saved[10];
    for (int kind = 1; kind <= 9; ++kind) saved[kind] = ex::exceptionHandler(static_cast<ex::ExceptionType>(kind));

    std::ostringstream err;
    tpx::client::answerUnattended(err);
    ex::NBXMessageBoxException box("Delete them?", ex::MsgBoxOk);
    ex::NBXReferencedObjectBeingDeletedException deletion("Delete it anyway?");
    ex::NBXObjectTypeChangedException kind("Change the kind?");
    struct Case {
        ex::ExceptionType type;
        ex::exception_data* data;
        std::int32_t answer;
    };
    const Case cases[] = {
        {ex::YesNoCancel, &box, ex::NoOrCancel},
        {ex::ReferencedObjectBeingDeleted, &deletion, ex::Acknowledged},
        {ex::ObjectTypeChanged, &kind, ex::Acknowledged},
        {ex::MessageBox, &box, ex::Acknowledged},
    };
    for (const Case& c : cases) {
        const ex::handler h = ex::exceptionHandler(c.type);
        ASSERT_TRUE(h) << c.type;
        EXPECT_EQ(h(*c.data), c.answer) << c.type;
    }
    EXPECT_EQ(err.str(),
              "Delete them? [answered No]\nDelete it anyway? [answered Yes]\nChange the kind? [answered Yes]\n"
              "Delete them?\n");

    opf::notify_user("The framework tells.");
    EXPECT_TRUE(err.str().ends_with("The framework tells.\n"));

    for (int kind = 1; kind <= 9; ++kind) ex::setExceptionHandler(static_cast<ex::ExceptionType>(kind), saved[kind]);
    opf::set_user_notifier({});
    nbx::NBXDBFInterfaces::setMessageCallback(nullptr);
}

// A batch run takes the limits of its scripts from the environment (the
// time of one script, of the whole run, the memory of all); a value that is
// no whole number, and every other preference, keep their defaults.
TEST(UnattendedHost, TheScriptLimitsComeFromTheEnvironment) {
    ex::handler saved[10];
    for (int kind = 1; kind <= 9; ++kind) saved[kind] = ex::exceptionHandler(static_cast<ex::ExceptionType>(kind));
    std::ostringstream err;
    tpx::client::answerUnattended(err);
    const struct {
        const char* variable;
        const char* key;
    } limits[] = {{tpx::client::kScriptTimeLimitVariable, "ScriptTimeLimit"},
                  {tpx::client::kScriptRunTimeLimitVariable, "ScriptRunTimeLimit"},
                  {tpx::client::kScriptMemoryLimitVariable, "ScriptMemoryLimit"}};
    const struct {
        const char* value;  // null: not set
        int number;
    } rows[] = {{nullptr, 60}, {"5", 5}, {"600", 600}, {"", 60}, {"abc", 60}, {"5s", 60}, {" 5", 60}};
    for (const auto& limit : limits) {
        for (const auto& row : rows) {
            if (row.value != nullptr) {
                ::setenv(limit.variable, row.value, 1);
            } else {
                ::unsetenv(limit.variable);
            }
            EXPECT_EQ(nbx::NBXModel::getIntPref("Settings", limit.key, 60), row.number)
                << limit.variable << "=" << (row.value != nullptr ? row.value : "(not set)");
            for (const auto& other : limits) {
                if (other.key != limit.key) {
                    EXPECT_EQ(nbx::NBXModel::getIntPref("Settings", other.key, 7), 7);
                }
            }
            EXPECT_EQ(nbx::NBXModel::getIntPref("Settings", "AutoSaveTime", 5), 5);
        }
        ::unsetenv(limit.variable);
    }
    for (int kind = 1; kind <= 9; ++kind) ex::setExceptionHandler(static_cast<ex::ExceptionType>(kind), saved[kind]);
    nbx::NBXModel::setGetIntPrefCallback(nullptr);
    opf::set_user_notifier({});
    nbx::NBXDBFInterfaces::setMessageCallback(nullptr);
}

TEST(UnattendedHost, AMessageBoxAnswersItsDefaultButton) {
    constexpr std::int32_t vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4;
    constexpr std::int32_t vbDefaultButton2 = 0x100, vbDefaultButton3 = 0x200, vbCritical = 16;
    constexpr std::int32_t vbOK = 1, vbCancel = 2, vbAbort = 3, vbIgnore = 5, vbYes = 6, vbNo = 7;
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, vbOK},
        {vbOKCancel, vbOK},
        {vbOKCancel + vbDefaultButton2, vbCancel},
        {vbAbortRetryIgnore, vbAbort},
        {vbAbortRetryIgnore + vbDefaultButton3, vbIgnore},
        {vbYesNoCancel + vbDefaultButton3 + vbCritical, vbCancel},
        {vbYesNo, vbYes},
        {vbYesNo + vbDefaultButton2, vbNo},
    };
    for (const auto& [buttons, answer] : cases) EXPECT_EQ(tpx::client::defaultButtonOf(buttons), answer) << buttons;
}

}  // namespace

// quillmarsh-ddl run as a user runs it: on model files the tests make and
// save, with the recording test plug-ins, whose "script" tells what the
// generator was handed (model/tests/generation/recording_plugin.cpp).
// Every failure gives one line on stderr and a non-zero status, and leaves
// the output file as it was, with nothing beside it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ddl_program_run.h"
#include "hooks/diagrams/model_subset.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "program_run.h"

namespace {

namespace type = nbx::meta_type;
using nbx::NBXModel;

constexpr std::uint32_t schema_property = 54;
constexpr std::uint32_t save_undo_stack = 1341;
constexpr std::uint32_t save_num_transactions = 1342;

using ddl_run_result = ddl_program_run;

std::string ddlTestFileText(const std::filesystem::path& path) { return cliFileText(path); }

std::vector<std::string> ddlTestLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool ddlTestHolds(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = ddlTestLines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class DdlCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("quillmarsh_ddl_test_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    ddl_run_result run(const std::vector<std::string>& arguments,
                       const std::string& pluginFolder = QM_DDL_TEST_PLUGIN_FOLDER) const {
        return runDdlProgram(QM_DDL_PATH, pluginFolder, arguments, folder_ / "stderr.txt");
    }

    std::string save(nbx_test::object_test_model& m, const std::string& name) const {
        m.commit();
        const std::string path = (folder_ / name).string();
        std::string reason;
        EXPECT_TRUE(NBXModel::saveFile(&m.model(), path, false, false, &reason)) << reason;
        return path;
    }

    // A PostgreSQL model: schemas "Sales" and "HR", tables ORDERS (Sales) and
    // STAFF (HR), a subset "Billing" holding ORDERS, an option set "Lean".
    std::string postgresqlModel(const std::string& name, const std::string& extraTable = {}) const {
        nbx_test::kind_model k(type::postgresql_13);
        opf::object* sales = k.m.create(type::schema, nullptr, "Sales");
        opf::object* hr = k.m.create(type::schema, nullptr, "HR");
        opf::object* orders = k.m.create(type::table, nullptr, "ORDERS");
        opf::object* staff = k.m.create(type::table, nullptr, "STAFF");
        EXPECT_TRUE(k.m.set(orders, schema_property, opf::reference_property(sales)));
        EXPECT_TRUE(k.m.set(staff, schema_property, opf::reference_property(hr)));
        opf::object* subset = k.m.create(type::model_subset, nullptr, "Billing");
        EXPECT_TRUE(nbx::diagrams::NBXModelSubset::addObject(subset, orders));
        EXPECT_NE(k.m.create(type::schema_gen_option_set, nullptr, "Lean"), nullptr);
        if (!extraTable.empty()) {
            EXPECT_NE(k.m.create(type::table, nullptr, extraTable), nullptr);
        }
        return save(k.m, name);
    }

    std::filesystem::path folder_;
};

TEST_F(DdlCommandLine, TheCreateScriptOfTheWholeModelGoesToStandardOutput) {
    const std::string model = postgresqlModel("shop.qmx");
    const ddl_run_result r = run({model});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = ddlTestLines(r.out);
    ASSERT_GE(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0], "kind " + std::to_string(type::postgresql_13));
    EXPECT_EQ(lines[1], "subset ");
    EXPECT_NE(lines[2], "option set ") << "the model's current forward option set";
    EXPECT_TRUE(ddlTestHolds(r.out, "object 6 ORDERS")) << r.out;
    EXPECT_TRUE(ddlTestHolds(r.out, "object 6 STAFF")) << r.out;
}

TEST_F(DdlCommandLine, SubsetSchemasAndOptionSetNarrowTheScriptWrittenToTheFile) {
    const std::string model = postgresqlModel("shop.qmx");
    const auto script = folder_ / "shop.sql";
    const ddl_run_result r =
        run({model, "--subset", "billing", "--option-set", "LEAN", "--schemas", " sales , hr,", "-o", script.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string text = ddlTestFileText(script);
    EXPECT_TRUE(ddlTestHolds(text, "subset Billing")) << text;
    EXPECT_TRUE(ddlTestHolds(text, "option set Lean")) << text;
    EXPECT_TRUE(ddlTestHolds(text, "object 6 ORDERS")) << text;
    EXPECT_FALSE(ddlTestHolds(text, "object 6 STAFF")) << "not in the subset";

    const ddl_run_result hr = run({model, "--schemas", "HR"});
    EXPECT_EQ(hr.status, 0) << hr.err;
    EXPECT_FALSE(ddlTestHolds(hr.out, "object 6 ORDERS"));
    EXPECT_TRUE(ddlTestHolds(hr.out, "object 6 STAFF"));
}

// Three transactions after the history settings: ORDERS made, STAFF made,
// ORDERS renamed to PURCHASES.
TEST_F(DdlCommandLine, TheAlterScriptCoversTheSavedHistoryOrItsLastTransactions) {
    nbx_test::kind_model k(type::postgresql_13);
    ASSERT_TRUE(k.m.set(k.m.root(), save_undo_stack, opf::bool_property(true)));
    ASSERT_TRUE(k.m.set(k.m.root(), save_num_transactions, opf::int_property(0)));
    k.m.commit();
    opf::object* orders = k.m.create(type::table, nullptr, "ORDERS");
    k.m.commit();
    ASSERT_NE(k.m.create(type::table, nullptr, "STAFF"), nullptr);
    k.m.commit();
    ASSERT_TRUE(k.m.set(orders, opf::property_id::name, opf::string_property("PURCHASES")));
    const std::string model = save(k.m, "history.qmx");

    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> changes;
    } rows[] = {
        {{"--alter"}, {"alter created 6 PURCHASES", "alter created 6 STAFF"}},
        {{"--alter", "--last", "1"}, {"alter modified 6 PURCHASES"}},
        {{"--alter", "--last", "2"}, {"alter created 6 STAFF", "alter modified 6 PURCHASES"}},
        {{"--alter", "--last", "3"}, {"alter created 6 PURCHASES", "alter created 6 STAFF"}},
    };
    for (const auto& row : rows) {
        std::vector<std::string> arguments{model};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        const ddl_run_result r = run(arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> changes;
        for (const std::string& line : ddlTestLines(r.out))
            if (line.rfind("alter ", 0) == 0 && line.find(" 6 ") != std::string::npos) changes.push_back(line);
        EXPECT_EQ(changes, row.changes) << r.out;
    }
}

// Each failure: one line on stderr, a non-zero status, the output file as it
// was and nothing left beside it.
TEST_F(DdlCommandLine, EveryFailureSaysWhyInOneLineAndWritesNothing) {
    const std::string model = postgresqlModel("shop.qmx");
    const std::string failing = postgresqlModel("failing.qmx", "FAIL_GENERATION");
    const auto damaged = folder_ / "damaged.qmx";
    std::ofstream(damaged, std::ios::binary) << "QMX\x01 these bytes are no model";
    std::string mysql;
    std::string sqlServer;
    {
        nbx_test::kind_model k(type::mysql_8_0);
        mysql = save(k.m, "mysql.qmx");
    }
    {
        nbx_test::kind_model k(type::sql_server_2019);
        sqlServer = save(k.m, "sqlserver.qmx");
    }
    const std::string missing = (folder_ / "missing.qmx").string();
    const std::string plugins = QM_DDL_TEST_PLUGIN_FOLDER;

    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string error;  // how a line of stderr starts
        bool oneLine;
    } rows[] = {
        {{missing}, 1, "quillmarsh-ddl: cannot read the model " + missing, true},
        {{damaged.string()}, 1, "quillmarsh-ddl: cannot read the model " + damaged.string() + ": ", true},
        {{model, "--subset", "Nosuch"},
         1,
         "quillmarsh-ddl: the model has no model subset named \"Nosuch\" (model subsets: Model Subset 1, Billing)",
         true},
        {{model, "--option-set", "Nosuch"}, 1, "quillmarsh-ddl: the model has no option set named \"Nosuch\"", true},
        {{model, "--schemas", "sales,Nosuch"},
         1,
         "quillmarsh-ddl: the model has no schema named \"Nosuch\" (schemas: pg_catalog, Sales, HR)",
         true},
        {{model, "--storage", "fast"}, 1, "quillmarsh-ddl: the model has no tablespace named \"fast\"", true},
        {{mysql},
         1,
         "quillmarsh-ddl: no DDL generator for MySQL 8.0: Unable to load library - FE_MySQL, 2 from " + plugins,
         true},
        {{sqlServer},
         1,
         "quillmarsh-ddl: no DDL generator for SQL Server 2019: no plug-in in " + plugins + " makes one for it",
         true},
        {{model, "--alter"}, 1, "quillmarsh-ddl: the model " + model + " holds no saved history", true},
        {{failing}, 1, "quillmarsh-ddl: the generation failed; no script written", false},
        {{"/proc/self/mem"},
         1,
         "quillmarsh-ddl: cannot read the model /proc/self/mem: it is not a regular file (a file of the system, of no "
         "known size)",
         true},
        {{model, "--storage", ","}, 2, "quillmarsh-ddl: --storage takes names separated by commas, not \",\"", false},
        {{model, "--schemas", " , "}, 2, "quillmarsh-ddl: --schemas takes names separated by commas, not \" , \"",
         false},
        {{model, "--last", "2"}, 2, "quillmarsh-ddl: --last goes with --alter", false},
        {{}, 2, "quillmarsh-ddl: no model file given", false},
    };
    const auto script = folder_ / "out.sql";
    std::ofstream(script, std::ios::binary) << "-- the previous script\n";
    const auto filesInFolder = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = filesInFolder();
    for (const auto& row : rows) {
        std::vector<std::string> arguments = row.arguments;
        arguments.insert(arguments.end(), {"-o", script.string()});
        const ddl_run_result r = run(arguments);
        const std::string said = ::testing::PrintToString(row.arguments);
        EXPECT_EQ(r.status, row.status) << said << r.err;
        const std::vector<std::string> lines = ddlTestLines(r.err);
        ASSERT_FALSE(lines.empty()) << said;
        if (row.oneLine) {
            EXPECT_EQ(lines.size(), 1u) << said << r.err;
        }
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&row](const std::string& line) { return line.rfind(row.error, 0) == 0; }))
            << said << "\n"
            << r.err;
        EXPECT_EQ(r.out, "") << said;
        EXPECT_EQ(ddlTestFileText(script), "-- the previous script\n") << said;
        EXPECT_EQ(filesInFolder(), before) << said << ": nothing left beside the output";
    }
}

// A model file in the XML form damaged as a hostile or broken writer would:
// refused, with the line, the column and the reason, and nothing generated.
TEST_F(DdlCommandLine, ADamagedXmlModelIsRefusedWithTheLineAndTheReason) {
    const std::string saved = postgresqlModel("shop.xml");
    const std::string text = ddlTestFileText(saved);
    // The first table's record: its id, then its name among its values.
    const std::size_t table = text.find("<v p=\"1\">ORDERS</v>");
    ASSERT_NE(table, std::string::npos);
    const std::size_t record = text.rfind("<child ", table);
    const std::size_t id_at = text.find(" id=\"", record) + 5;
    const std::string id = text.substr(id_at, text.find('"', id_at) - id_at);
    const auto with_id = [&](const std::string& damaged) {
        return text.substr(0, id_at) + damaged + text.substr(id_at + id.size());
    };
    std::string attributes;
    for (int i = 0; i < 1000; ++i) attributes += " a" + std::to_string(i) + "=\"x\"";
    const auto column_of = [](std::size_t at) { return "line 1, column " + std::to_string(at + 1) + ": "; };
    // A flag of the model, written True.
    const std::size_t flag_end = text.find("\">True</v>");
    ASSERT_NE(flag_end, std::string::npos);
    const std::size_t flag = text.rfind("<v ", flag_end);
    const auto with_flag = [&](const std::string& damaged) {
        return text.substr(0, flag_end + 2) + damaged + text.substr(flag_end + 2 + 4);
    };
    // The model's Notation, 0 to 3.
    const std::size_t notation = text.find("<v p=\"1197\"");
    ASSERT_NE(notation, std::string::npos);
    const std::size_t notation_text = text.find('>', notation) + 1;
    const auto with_notation = [&](const std::string& damaged) {
        return text.substr(0, notation_text) + damaged + text.substr(text.find('<', notation_text));
    };
    const std::string notation_reason = ", not a value of \"Notation\" (0, 1, 2 or 3)";
    const std::string id_reason = "the attribute \"id\" of the element \"child\" is ";
    const struct {
        const char* what;
        std::string text;
        std::string reason;
    } rows[] = {
        {"a negative id", with_id("-5"),
         column_of(record) + id_reason + "\"-5\", not a whole number from 1 to 4294967294"},
        {"an id with a plus", with_id("+" + id), column_of(record) + id_reason + "\"+" + id + "\""},
        {"an id after a blank", with_id(" " + id), column_of(record) + id_reason + "\" " + id + "\""},
        {"an id with more after it", with_id(id + "x"), column_of(record) + id_reason + "\"" + id + "x\""},
        {"an element inside the name",
         text.substr(0, table) + "<v p=\"1\"><x/></v>" +
             text.substr(table + std::string("<v p=\"1\">ORDERS</v>").size()),
         column_of(table) + "the element \"v\" holds the element \"x\" where its text belongs"},
        {"a flag of 2", with_flag("2"), column_of(flag) + "the text of the element \"v\" is \"2\", not True or False"},
        {"a flag of yes", with_flag("yes"),
         column_of(flag) + "the text of the element \"v\" is \"yes\", not True or False"},
        {"a flag without text", with_flag(""),
         column_of(flag) + "the text of the element \"v\" is \"\", not True or False"},
        {"a notation of 4", with_notation("4"),
         column_of(notation) + "the text of the element \"v\" is \"4\"" + notation_reason},
        {"a notation of -1", with_notation("-1"),
         column_of(notation) + "the text of the element \"v\" is \"-1\"" + notation_reason},
        {"an element with a thousand attributes", text.substr(0, record + 6) + attributes + text.substr(record + 6),
         column_of(record) + "an element has more than 32 attributes"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto damaged = folder_ / "damaged.xml";
        std::ofstream(damaged, std::ios::binary) << row.text;
        const ddl_run_result r = run({damaged.string()});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("quillmarsh-ddl: cannot read the model " + damaged.string() + ": " + row.reason, 0), 0u)
            << r.err;
        EXPECT_EQ(ddlTestLines(r.err).size(), 1u) << r.err;
    }
    EXPECT_EQ(run({saved}).status, 0) << "the file as saved reads";
}

TEST_F(DdlCommandLine, TheOutputFileIsReplacedWholeAndKeepsItsMode) {
    const std::string model = postgresqlModel("shop.qmx");
    const auto script = folder_ / "out.sql";
    std::ofstream(script, std::ios::binary) << "-- the previous script, longer than the new one will be ......\n";
    ASSERT_EQ(::chmod(script.c_str(), 0640), 0);
    const ddl_run_result r = run({model, "-o", script.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = ddlTestFileText(script);
    EXPECT_EQ(text.rfind("kind ", 0), 0u) << text;
    EXPECT_EQ(text.find("previous"), std::string::npos);
    struct stat after {};
    ASSERT_EQ(::stat(script.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0640u);

    const auto link = folder_ / "link.sql";
    std::filesystem::create_symlink(script, link);
    EXPECT_EQ(run({model, "-o", link.string(), "--schemas", "HR"}).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays; the file it names is replaced";
    EXPECT_FALSE(ddlTestHolds(ddlTestFileText(script), "object 6 ORDERS"));

    const ddl_run_result intoFolder = run({model, "-o", folder_.string()});
    EXPECT_EQ(intoFolder.status, 1);
    EXPECT_EQ(intoFolder.err, "quillmarsh-ddl: cannot replace " + folder_.string() + ": it is a folder\n");
    const std::string nowhere_path = (folder_ / "no" / "such" / "x.sql").string();
    const ddl_run_result nowhere = run({model, "-o", nowhere_path});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.err, "quillmarsh-ddl: cannot save " + nowhere_path + ": No such file or directory\n");
}

// The output is replaced by the rules a model save follows: what a save
// refuses, the run refuses, with one line and nothing changed, and the model
// file itself is never the output, whatever leads to it.
TEST_F(DdlCommandLine, AnOutputThatASaveWouldRefuseOrThatIsTheModelIsRefused) {
    const std::string model = postgresqlModel("shop.qmx");
    const std::string modelText = ddlTestFileText(model);
    const auto previous = [this](const std::string& name, mode_t mode) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << "-- the previous script\n";
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        return path.string();
    };
    const std::string readOnly = previous("read-only.sql", 0444);
    const std::string linked = previous("linked.sql", 0644);
    std::filesystem::create_hard_link(linked, folder_ / "other-name.sql");
    std::filesystem::create_symlink(model, folder_ / "model-link.sql");
    const std::string inOtherSpelling = (folder_ / "." / "shop.qmx").string();

    const struct {
        std::string output;
        std::string error;
    } rows[] = {
        {model, "quillmarsh-ddl: the output " + model + " is the model file " + model +
                    "; the script would replace the model"},
        {inOtherSpelling, "quillmarsh-ddl: the output " + inOtherSpelling + " is the model file " + model +
                              "; the script would replace the model"},
        {(folder_ / "model-link.sql").string(), "quillmarsh-ddl: the output " + (folder_ / "model-link.sql").string() +
                                                    " is the model file " + model +
                                                    "; the script would replace the model"},
        {readOnly, "quillmarsh-ddl: cannot save " + readOnly + ": the file is read-only"},
        {linked, "quillmarsh-ddl: cannot save " + linked +
                     ": the file has 1 other hard link, which a save would part from it; save it under another name"},
    };
    const auto entries = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = entries();
    for (const auto& row : rows) {
        const ddl_run_result r = run({model, "-o", row.output});
        EXPECT_EQ(r.status, 1) << row.output;
        EXPECT_EQ(r.err, row.error + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(entries(), before) << row.output << ": nothing left beside the output";
    }
    EXPECT_EQ(ddlTestFileText(model), modelText) << "the model is as it was";
    EXPECT_EQ(ddlTestFileText(readOnly), "-- the previous script\n");
    EXPECT_EQ(ddlTestFileText(linked), "-- the previous script\n");
}

// What is replaced is replaced as a save replaces a model file: a link
// that leads nowhere makes the file it names and stays a link, and the mode
// is kept less the set-id bits, which granted rights to other contents.
TEST_F(DdlCommandLine, AReplacedOutputKeepsItsLinkAndItsModeLessTheSetIdBits) {
    const std::string model = postgresqlModel("shop.qmx");
    const struct {
        mode_t before;
        mode_t after;
    } modes[] = {{0640, 0640}, {04755, 0755}, {02775, 0775}, {06750, 0750}, {01644, 01644}};
    for (const auto& row : modes) {
        const auto script = folder_ / "set-id.sql";
        std::ofstream(script, std::ios::binary) << "-- the previous script\n";
        ASSERT_EQ(::chmod(script.c_str(), row.before), 0);
        struct stat set {};
        ASSERT_EQ(::stat(script.c_str(), &set), 0);
        ASSERT_EQ(set.st_mode & 07777, row.before) << "the file system keeps the bits asked for";
        const ddl_run_result r = run({model, "-o", script.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        struct stat after {};
        ASSERT_EQ(::stat(script.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, row.after) << std::oct << row.before;
        EXPECT_TRUE(ddlTestHolds(ddlTestFileText(script), "object 6 ORDERS"));
        std::filesystem::remove(script);
    }

    const auto dangling = folder_ / "dangling.sql";
    std::filesystem::create_directories(folder_ / "scripts");
    std::filesystem::create_symlink("scripts/shop.sql", dangling);
    const ddl_run_result r = run({model, "-o", dangling.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dangling)) << "the link stays";
    EXPECT_TRUE(ddlTestHolds(ddlTestFileText(folder_ / "scripts" / "shop.sql"), "object 6 ORDERS"));
    std::vector<std::string> inScripts;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "scripts"))
        inScripts.push_back(entry.path().filename().string());
    EXPECT_EQ(inScripts, std::vector<std::string>{"shop.sql"}) << "nothing left beside the script";
}

// A script that cannot reach standard output is a failure that says why.
TEST_F(DdlCommandLine, AFailedWriteToStandardOutputSaysWhy) {
    const std::string model = postgresqlModel("shop.qmx");
    const ddl_run_result r = runDdlProgram(QM_DDL_PATH, QM_DDL_TEST_PLUGIN_FOLDER, {model}, folder_ / "stderr.txt",
                                           {.environment = {}, .outFile = "/dev/full"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quillmarsh-ddl: cannot write the script to standard output: No space left on device\n");
}

// The signals that end a run are caught, so that a temporary file with a
// name (on a file system without unnamed ones) goes with the run; the run
// still ends by the signal. A script too big for the pipe holds the
// program at its writing while its signal handlers are read.
TEST_F(DdlCommandLine, TheRunCatchesTheSignalsThatEndItAndEndsByThem) {
    nbx_test::kind_model k(type::postgresql_13);
    // Names as long as the server takes (63 bytes), so that the lines of the
    // script, one per table, are many times what a pipe holds.
    const std::string longName(58, 'T');
    for (int t = 0; t < 1500; ++t)
        ASSERT_NE(k.m.create(type::table, nullptr, longName + std::to_string(t)), nullptr) << "table " << t;
    const std::string model = save(k.m, "big.qmx");
    const std::string program = QM_DDL_PATH;
    const std::string plugins = std::string("QM_PLUGIN_DIR=") + QM_DDL_TEST_PLUGIN_FOLDER;
    const std::string noUserData = "XDG_DATA_HOME=" + (folder_ / "no-user-data").string();

    int script[2];
    ASSERT_EQ(::pipe(script), 0);
    // The smallest pipe the system gives: the script fills it many times over
    // however fast the run goes, so the run waits at its writing until the
    // signal comes rather than ending before it.
    ASSERT_GT(::fcntl(script[0], F_SETPIPE_SZ, 4096), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(script[1], STDOUT_FILENO);
        ::close(script[0]);
        ::close(script[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(model.c_str()), nullptr};
        char* const envp[] = {const_cast<char*>(plugins.c_str()), const_cast<char*>(noUserData.c_str()), nullptr};
        ::execve(program.c_str(), argv, envp);
        ::_exit(127);
    }
    ::close(script[1]);
    pollfd writing{script[0], POLLIN, 0};
    ASSERT_EQ(::poll(&writing, 1, 120000), 1) << "the script never came";
    std::ifstream status("/proc/" + std::to_string(child) + "/status");
    unsigned long long caught = 0;
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigCgt:")) caught = std::stoull(line.substr(7), nullptr, 16);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP})
        EXPECT_NE(caught & (1ULL << (signal_number - 1)), 0u) << "signal " << signal_number << " is not caught";

    ASSERT_EQ(::kill(child, SIGTERM), 0);
    int ended = 0;
    ASSERT_EQ(::waitpid(child, &ended, 0), child);
    ::close(script[0]);
    ASSERT_TRUE(WIFSIGNALED(ended)) << "ended with status " << WEXITSTATUS(ended);
    EXPECT_EQ(WTERMSIG(ended), SIGTERM);
}

// The user's own template files, where the window finds them (the
// per-user data folder), stand before the plug-in's built-in ones.
TEST_F(DdlCommandLine, TheUsersOwnTemplatesFromTheWindowsScriptsFolderAreRead) {
    const std::string model = std::string(QM_EXAMPLES_FOLDER) + "/orders-postgresql.nbx";
    const auto data = folder_ / "data";
    const auto table = data / "Quillmarsh" / "Quillmarsh" / "Scripts" / "Database" / "Postgres" / "Table";
    std::filesystem::create_directories(table);
    std::ofstream(table / "Create Script.vbs", std::ios::binary)
        << "Sub Evaluate_OnLoad()\n"
           "    Dim Context\n"
           "    Set Context = CreateObject(\"TPX.ScriptContext\")\n"
           "    Context.ScriptDocument.Write \"-- the user's own table script: \" & Context.Object.Name & vbLf\n"
           "End Sub\n";
    const auto ddl = [&](const std::vector<std::pair<std::string, std::string>>& environment) {
        return runDdlProgram(QM_DDL_PATH, QM_PROGRAM_PLUGIN_FOLDER, {model}, folder_ / "stderr.txt",
                             {.environment = environment, .outFile = {}});
    };
    const struct {
        std::vector<std::pair<std::string, std::string>> environment;
        bool own;
    } rows[] = {
        {{{"XDG_DATA_HOME", data.string()}}, true},
        {{{"XDG_DATA_HOME", ""}, {"HOME", folder_.string()}}, false},
        {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", folder_.string()}}, false},
        {{{"XDG_DATA_HOME", ""}, {"HOME", ""}}, false},
    };
    for (const auto& row : rows) {
        const ddl_run_result r = ddl(row.environment);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ddlTestHolds(r.out, "-- the user's own table script: ORDERS"), row.own) << r.out;
        EXPECT_EQ(r.out.find("CREATE TABLE") == std::string::npos, row.own) << r.out;
    }
    // Below HOME when no XDG_DATA_HOME is set.
    std::filesystem::create_directories(folder_ / ".local");
    std::filesystem::rename(data, folder_ / ".local" / "share");
    const ddl_run_result home = ddl({{"XDG_DATA_HOME", ""}, {"HOME", folder_.string()}});
    EXPECT_EQ(home.status, 0) << home.err;
    EXPECT_TRUE(ddlTestHolds(home.out, "-- the user's own table script: ORDERS")) << home.out;
}

}  // namespace

// What the DB2 table page models, built and saved by qm-script and written
// by quillmarsh-ddl. A hierarchy of typed tables (Type, Hierarchy Name,
// Under, OID Column Name) over a hierarchy of structured types: each type is
// created UNDER its supertype, each table OF its type, the root with its
// hierarchy and object identifier column, each subtable UNDER its
// supertable, and every supertable and supertype before what stands under
// it, and dropped from its lowest table up; typed views over them, each
// subview after its superview and dropped before it, and a union view's row
// movement. A partitioned table in the table spaces of its partitioning page. The column pages' options on both DB2
// families.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "db2_parser_forms.h"
#include "db2_script_check.h"
#include "ddl_program_run.h"
#include "qm_script_model.h"
#include "sql_parser_check.h"

namespace {

// Types T_PERSON, T_EMPLOYEE under it and T_MANAGER under that, and the
// tables PERSON, EMPLOYEE and MANAGER of them, made in the order a
// hierarchy is not created in (the lowest first), with names whose order is
// not the hierarchy's either; `extra` adds to the model.
std::string db2HierarchyModel(const std::string& extra) {
    return R"vbs(model.BeginTransaction "Build"
UseDatabase "DB2 LUW 10.5"
NewOptions "Test Options", False, Array("Create Tables", "Create Types")
Dim person, employee, manager, tPerson, tEmployee, tManager, attr, column
Set tManager = NewObject("Type", root, "T_MANAGER")
Set tEmployee = NewObject("Type", root, "T_EMPLOYEE")
Set tPerson = NewObject("Type", root, "T_PERSON")
SetText tPerson, "Type", "2"
SetText tEmployee, "Type", "2"
SetText tManager, "Type", "2"
SetText tPerson, "Ref Using", "INTEGER"
SetRef tEmployee, "Extends Type", tPerson
SetRef tManager, "Extends Type", tEmployee
Set attr = NewObject("Type Attribute", tPerson, "NAME")
SetRef attr, "Datatype", root.ChildByName("Type", "VARCHAR")
SetText attr, "Datatype Length", "40"
Set attr = NewObject("Type Attribute", tEmployee, "SALARY")
SetRef attr, "Datatype", root.ChildByName("Type", "INTEGER")
Set attr = NewObject("Type Attribute", tManager, "BONUS")
SetRef attr, "Datatype", root.ChildByName("Type", "INTEGER")
Set manager = NewObject("Table", root, "MANAGER")
Set employee = NewObject("Table", root, "EMPLOYEE")
Set person = NewObject("Table", root, "PERSON")
SetRef person, "Datatype", tPerson
SetRef employee, "Datatype", tEmployee
SetRef manager, "Datatype", tManager
SetText person, "Hierarchy Name", "PEOPLE"
SetText person, "OID Column Name", "OID"
SetRef employee, "Under Table", person
SetRef manager, "Under Table", employee
)vbs" + extra +
           R"vbs(model.EndTransaction
fw.SaveModel WScript.Arguments(0), model
)vbs";
}

class Db2TablePage : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qm_db2_typed_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The create script quillmarsh-ddl writes of the hierarchy qm-script
    // saves.
    std::string script(const std::string& extra) { return scriptOf(db2HierarchyModel(extra)); }

    std::string scriptOf(const std::string& body) {
        const std::string file = (folder_ / "typed.nbx").string();
        const cli_program_run built =
            runQmScriptModel(QM_SCRIPT_PATH, QM_PLUGIN_FOLDER, folder_, body, cliQuotedForShell(file));
        EXPECT_EQ(built.status, 0) << built.err;
        const ddl_program_run run = runDdlProgram(QM_DDL_PATH, QM_PLUGIN_FOLDER, {file, "--option-set", "Test Options"},
                                                  folder_ / "ddl-stderr.txt");
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    std::filesystem::path folder_;
};

std::size_t db2At(const std::string& script, const std::string& statement) {
    const std::size_t at = script.find(statement);
    EXPECT_NE(at, std::string::npos) << statement << "\n" << script;
    return at;
}

TEST_F(Db2TablePage, TheHierarchyIsCreatedAsModelledSupertablesFirst) {
    const std::string out = script("");
    const std::size_t tPerson = db2At(out, "CREATE TYPE T_PERSON AS\r\n(\r\n\tNAME VARCHAR(40)\r\n)");
    const std::size_t tEmployee = db2At(out, "CREATE TYPE T_EMPLOYEE UNDER T_PERSON AS\r\n(\r\n\tSALARY INTEGER\r\n)");
    const std::size_t tManager = db2At(out, "CREATE TYPE T_MANAGER UNDER T_EMPLOYEE AS\r\n(\r\n\tBONUS INTEGER\r\n)");
    const std::size_t person =
        db2At(out, "CREATE TABLE PERSON OF T_PERSON\r\n\tHIERARCHY PEOPLE\r\n(\r\n\tREF IS OID USER GENERATED\r\n);");
    const std::size_t employee =
        db2At(out, "CREATE TABLE EMPLOYEE OF T_EMPLOYEE\r\n\tUNDER PERSON INHERIT SELECT PRIVILEGES;");
    const std::size_t manager =
        db2At(out, "CREATE TABLE MANAGER OF T_MANAGER\r\n\tUNDER EMPLOYEE INHERIT SELECT PRIVILEGES;");
    EXPECT_LT(tPerson, tEmployee) << out;
    EXPECT_LT(tEmployee, tManager) << out;
    EXPECT_LT(tManager, person) << out;
    EXPECT_LT(person, employee) << out;
    EXPECT_LT(employee, manager) << out;
    // A subtable takes its object identifier column from the root.
    EXPECT_EQ(out.find("REF IS", employee), std::string::npos) << out;
    EXPECT_EQ(db2_check::db2_script_faults(out), "") << out;
    std::string faults;
    const std::vector<std::string> statements = db2_check::db2_statements_for_grammar(out, faults);
    EXPECT_EQ(faults, "");
    const plugin_test::parser_answer answer = plugin_test::parse_independently(statements, "db2");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    EXPECT_EQ(plugin_test::unexplained_refusals(answer, db2_check::db2_unknown_forms()), std::vector<std::string>{});
}

TEST_F(Db2TablePage, AColumnWithOptionsOfItsOwnIsNamedWithThem) {
    // The type gives the column and its datatype; what the column adds
    // stands after WITH OPTIONS, before the table's checks.
    const std::string out = script(R"vbs(Set column = employee.ChildByName("Column", "SALARY")
If column Is Nothing Then Err.Raise 5, , "the type gives EMPLOYEE no column SALARY"
SetText column, "Not Null", "True"
SetText column, "Default Expression", "0"
Set column = NewObject("Check Constraint", employee, "CK_SALARY")
SetText column, "Search Condition", "SALARY >= 0"
)vbs");
    db2At(out,
          "CREATE TABLE EMPLOYEE OF T_EMPLOYEE\r\n\tUNDER PERSON INHERIT SELECT PRIVILEGES\r\n(\r\n\tSALARY WITH OPTIONS "
          "NOT NULL DEFAULT 0,\r\n\tCONSTRAINT CK_SALARY CHECK (SALARY >= 0)\r\n);");
    EXPECT_EQ(db2_check::db2_script_faults(out), "") << out;
}

// The partitioning page spreads a partitioned table over table spaces, in
// their order, cycling through them or not.
TEST_F(Db2TablePage, APartitionedTableIsPlacedInItsTableSpaces) {
    for (const auto& [cycle, clause] : {std::pair{"True", "IN TS_B, TS_A CYCLE"}, {"False", "IN TS_B, TS_A NO CYCLE"}}) {
        const std::string out = scriptOf(std::string(R"vbs(model.BeginTransaction "Build"
UseDatabase "DB2 LUW 10.5"
NewOptions "Test Options", False, Array("Create Tables", "Generate Table Storage")
Dim sales, yearOf, a, b
Set a = NewObject("Tablespace", root, "TS_A")
Set b = NewObject("Tablespace", root, "TS_B")
Set sales = NewObject("Table", root, "SALES")
Set yearOf = NewColumn(sales, "YEAR_OF", "INTEGER")
SetText sales, "Partitioning Type", "1"
AddRef sales, "In Table Spaces", b
AddRef sales, "In Table Spaces", a
SetText sales, "Cycle", ")vbs") + cycle + R"vbs("
model.EndTransaction
fw.SaveModel WScript.Arguments(0), model
)vbs");
        db2At(out, std::string("\r\n") + clause + ";");
        EXPECT_EQ(db2_check::db2_script_faults(out), "") << out;
    }
}

// The options the column pages set beside a column's datatype, on both
// DB2 families, each as the family writes it.
TEST_F(Db2TablePage, TheColumnPagesOptionsStandInTheColumnsDefinition) {
    const std::string luw = scriptOf(R"vbs(model.BeginTransaction "Build"
UseDatabase "DB2 LUW 10.5"
NewOptions "Test Options", False, Array("Create Tables")
Dim t, c, policy, label
Set policy = NewObject("Security Policy", root, "POLICY")
Set label = NewObject("Security Label", policy, "SECRET")
Set t = NewObject("Table", root, "T")
SetRef t, "Security Policy", policy
Set c = NewColumn(t, "A", "VARCHAR")
SetText c, "Datatype Length", "10"
SetText c, "For Data", "3"
SetText c, "Implicitly Hidden", "True"
SetText c, "Compress System Default", "True"
Set c = NewColumn(t, "B", "INTEGER")
SetText c, "Auto Increment", "True"
SetText c, "Generated By Default", "True"
SetText c, "Identity Seed", "5"
SetText c, "Identity Min Value", "1"
SetText c, "Cache Identity Values", "0"
Set c = NewColumn(t, "C", "INTEGER")
SetRef c, "Secured With", label
model.EndTransaction
fw.SaveModel WScript.Arguments(0), model
)vbs");
    db2At(luw, "\tA VARCHAR(10) FOR BIT DATA COMPRESS SYSTEM DEFAULT IMPLICITLY HIDDEN,\r\n");
    db2At(luw, "\tB INTEGER NOT NULL GENERATED BY DEFAULT AS IDENTITY (START WITH 5, MINVALUE 1, NO CACHE),\r\n");
    db2At(luw, "\tC INTEGER SECURED WITH SECRET\r\n)\r\nSECURITY POLICY POLICY;");
    EXPECT_EQ(db2_check::db2_script_faults(luw), "") << luw;
    const std::string zos = scriptOf(R"vbs(model.BeginTransaction "Build"
UseDatabase "DB2 9 for z/OS"
NewOptions "Test Options", False, Array("Create Tables")
Dim t, c
Set t = NewObject("Table", root, "T")
Set c = NewColumn(t, "A", "VARCHAR")
SetText c, "Datatype Length", "10"
SetText c, "For Data", "3"
SetText c, "Field Proc", "MYPROC"
Set c = NewColumn(t, "L", "VARCHAR")
SetText c, "Datatype Length", "128"
SetText c, "Not Null", "True"
SetText c, "As Security Label", "True"
model.EndTransaction
fw.SaveModel WScript.Arguments(0), model
)vbs");
    db2At(zos, "\tA VARCHAR(10) FOR BIT DATA FIELDPROC MYPROC,\r\n\tL VARCHAR(128) NOT NULL AS SECURITY LABEL\r\n);");
    EXPECT_EQ(db2_check::db2_script_faults(zos), "") << zos;
}

// Dropped with "Drop Tables", the hierarchy goes from its lowest table up:
// DB2 drops no table that has a subtable.
TEST_F(Db2TablePage, TheHierarchyIsDroppedFromItsLowestTableUp) {
    const std::string out =
        script("SetText root.ChildByName(\"Schema Gen Option Set\", \"Test Options\"), \"Drop Tables\", \"True\"\n");
    const std::size_t manager = db2At(out, "DROP TABLE MANAGER");
    const std::size_t employee = db2At(out, "DROP TABLE EMPLOYEE");
    const std::size_t person = db2At(out, "DROP TABLE PERSON");
    EXPECT_LT(manager, employee) << out;
    EXPECT_LT(employee, person) << out;
    EXPECT_LT(person, out.find("CREATE TABLE PERSON")) << out;
}

// A hierarchy of typed views over the tables, made subview first with names
// whose order is not the hierarchy's; and a view uniting two selects.
const char* const db2TypedViews = R"vbs(Dim vRoot, vSub, vAll, sel
SetText root.ChildByName("Schema Gen Option Set", "Test Options"), "Create Views", "True"
Set vSub = NewObject("View", root, "V_EMPLOYEE")
Set vRoot = NewObject("View", root, "V_PERSON")
SetRef vRoot, "Datatype", tPerson
SetRef vSub, "Datatype", tEmployee
SetText vRoot, "OID Column Name", "VOID"
SetText vRoot, "Unchecked OID", "True"
SetRef vSub, "Under Table", vRoot
SetText vSub, "Extend Subview", "True"
SetText vRoot, "User Defined View SQL", "SELECT T_PERSON(INTEGER(OID)), NAME FROM ONLY (PERSON)"
SetText vSub, "User Defined View SQL", "SELECT T_EMPLOYEE(INTEGER(OID)), NAME, SALARY FROM ONLY (EMPLOYEE)"
Set vAll = NewObject("View", root, "V_ALL_NAMES")
For Each sel In vAll.Children("Select")
    SetRef NewObject("Select From", sel, ""), "Parent Table", person
    SetText NewObject("Expression Column", sel, ""), "SQL DDL", "PERSON.NAME"
Next
Set sel = NewObject("Select", vAll, "")
SetRef NewObject("Select From", sel, ""), "Parent Table", manager
SetText NewObject("Expression Column", sel, ""), "SQL DDL", "MANAGER.NAME"
)vbs";

// A typed view is created OF its type in DB2's mode, the root with its object
// identifier column, a subview under its superview after it; a view uniting
// selects says how an update moves a row between them.
TEST_F(Db2TablePage, TypedViewsAreCreatedOfTheirTypeSuperviewsFirst) {
    struct Case {
        const char* what;
        const char* extra;
        const char* movement;
    };
    const std::vector<Case> cases{
        {"row movement left off", "", "WITH NO ROW MOVEMENT"},
        {"row movement on", "SetText vAll, \"ROW MOVEMENT\", \"True\"\n", "WITH ROW MOVEMENT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = script(std::string(db2TypedViews) + c.extra);
        const std::size_t vRoot =
            db2At(out, "CREATE VIEW V_PERSON OF T_PERSON\r\n\tMODE DB2SQL (REF IS VOID USER GENERATED UNCHECKED)\r\n"
                       "AS SELECT T_PERSON(INTEGER(OID)), NAME FROM ONLY (PERSON);");
        const std::size_t vSub = db2At(out,
                                       "CREATE VIEW V_EMPLOYEE OF T_EMPLOYEE\r\n\tMODE DB2SQL UNDER V_PERSON INHERIT "
                                       "SELECT PRIVILEGES EXTEND\r\nAS SELECT T_EMPLOYEE(INTEGER(OID)), NAME, SALARY "
                                       "FROM ONLY (EMPLOYEE);");
        EXPECT_LT(db2At(out, "CREATE TABLE EMPLOYEE"), vRoot) << out;
        EXPECT_LT(vRoot, vSub) << "a subview after its superview\n" << out;
        const std::size_t united = db2At(out, "CREATE VIEW V_ALL_NAMES");
        const std::size_t end = out.find(';', united);
        ASSERT_NE(end, std::string::npos) << out;
        const std::string statement = out.substr(united, end - united);
        EXPECT_NE(statement.find("UNION"), std::string::npos) << statement;
        EXPECT_TRUE(statement.size() > std::strlen(c.movement) &&
                    statement.compare(statement.size() - std::strlen(c.movement), std::string::npos, c.movement) == 0)
            << statement;
        EXPECT_EQ(db2_check::db2_script_faults(out), "") << out;
    }
    // A view of one select has no row to move between selects.
    const std::string single = script(std::string(db2TypedViews) + "SetText vAll, \"ROW MOVEMENT\", \"True\"\n" +
                                      "fw.DeleteObject sel\n");
    EXPECT_EQ(single.find("ROW MOVEMENT"), std::string::npos) << single;
}

// Dropped with "Drop Views", a subview goes before its superview: DB2 drops
// no view that has a subview.
TEST_F(Db2TablePage, ASubviewIsDroppedBeforeItsSuperview) {
    const std::string out = script(std::string(db2TypedViews) +
                                   "SetText root.ChildByName(\"Schema Gen Option Set\", \"Test Options\"), \"Drop "
                                   "Views\", \"True\"\n");
    EXPECT_LT(db2At(out, "DROP VIEW V_EMPLOYEE"), db2At(out, "DROP VIEW V_PERSON")) << out;
}

// Dropped with "Drop Types", the types go from the lowest subtype up: DB2
// drops no type that has a subtype.
TEST_F(Db2TablePage, TheTypesAreDroppedFromTheLowestSubtypeUp) {
    const std::string out =
        script("SetText root.ChildByName(\"Schema Gen Option Set\", \"Test Options\"), \"Drop Types\", \"True\"\n");
    const std::size_t manager = db2At(out, "DROP TYPE T_MANAGER");
    const std::size_t employee = db2At(out, "DROP TYPE T_EMPLOYEE");
    const std::size_t person = db2At(out, "DROP TYPE T_PERSON");
    EXPECT_LT(manager, employee) << out;
    EXPECT_LT(employee, person) << out;
    EXPECT_LT(person, out.find("CREATE TYPE T_PERSON")) << out;
}

}  // namespace

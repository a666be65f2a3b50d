// Models changed by qm-script from the PostgreSQL sample as a user changes
// them from outside, their scripts written by quillmarsh-ddl and run on a
// throwaway PostgreSQL server, whose catalog and rows must then be what the
// model says: a view's columns named as its tables' are (under every quoting
// rule), a FROM item's alias standing alone before its columns, a trigger
// made after the function it executes, a grant, comment and drop naming a
// function by its parameters, a new column of a sample with its datatype and
// the rows kept. The model keeps one table of a name in a schema; a name the
// server would refuse stops the run with an error line naming the object,
// and nothing is written.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ddl_program_run.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "test_servers.h"

namespace {

qm_testing::postgres_server& catalogPsqlServer() {
    static qm_testing::postgres_server running;
    return running;
}

// The start of every script: the model named first is opened; a value is
// set from its text, as a reference, or on every option set; a view over a
// table with an item of a text; the history kept from here on.
constexpr const char catalog_script_head[] = R"VBS(Option Explicit
Dim fw, model, root
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
Set root = model.AsObject
Sub SetText(obj, propertyName, text)
    Dim value
    Set value = model.CreatePropertyValue(obj.TypeName, propertyName)
    value.FromString text
    If Not obj.SetProperty(propertyName, value) Then Err.Raise 5, , "cannot set " & propertyName & " of " & obj.Name
End Sub
Sub SetReference(obj, propertyName, target)
    Dim value
    Set value = model.CreatePropertyValue(obj.TypeName, propertyName)
    value.FromObject target
    If Not obj.SetProperty(propertyName, value) Then Err.Raise 5, , "cannot set " & propertyName & " of " & obj.Name
End Sub
Sub SetOption(propertyName, text)
    Dim optionSet
    For Each optionSet In root.Children("Schema Gen Option Set")
        SetText optionSet, propertyName, text
    Next
End Sub
Function Named(typeName, name)
    Set Named = fw.CreateObject(typeName, root)
    SetText Named, "Name", name
End Function
Function NewView(name, table)
    Dim view, core
    Set view = Named("View", name)
    For Each core In view.Children("Select")
        Exit For
    Next
    SetReference fw.CreateObject("Select From", core), "Parent Table", table
    Set NewView = core
End Function
Sub AddItem(core, text)
    SetText fw.CreateObject("Expression Column", core), "SQL DDL", text
End Sub
Function LanguageNamed(name)
    Set LanguageNamed = root.ChildByName("Language", name)
    If LanguageNamed Is Nothing Then Set LanguageNamed = Named("Language", name)
End Function
Function NewColumn(table, name, typeName)
    Set NewColumn = fw.CreateObject("Column", table)
    SetText NewColumn, "Name", name
    SetReference NewColumn, "Datatype", root.ChildByName("Type", typeName)
End Function
Sub KeepHistory()
    model.BeginTransaction "Keep the history"
    SetText root, "Save Undo Stack", "True"
    model.EndTransaction
End Sub
Dim customer
Set customer = root.ChildByName("Table", "CUSTOMER")
)VBS";

// Every case starts on an empty database: no schema but public, no role of
// the cases'.
constexpr const char catalog_reset[] =
    "DROP SCHEMA IF EXISTS sales CASCADE;\nDROP SCHEMA IF EXISTS \"SALES\" CASCADE;\nDROP SCHEMA public CASCADE;\n"
    "CREATE SCHEMA public;\n"
    "DROP ROLE IF EXISTS clerk;\n";

// A script run on a sample model: it saves the changed model as its second
// argument; an alter case saves its first state as the third argument
// before its last transaction.
struct catalog_case {
    const char* what;
    const char* sample;
    const char* script;
    bool alter;
    // Run after the (first state's) create script, before an alter script.
    const char* rows;
    // Run at the end; what it prints must be `printed`.
    const char* catalog;
    const char* printed;
};

class DdlPostgresqlCatalog : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("quillmarsh_psql_catalog_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // qm-script on the sample with the script's changes; the files it wrote.
    cli_program_run changeSample(const char* sample, const std::string& body) {
        const auto script = folder_ / "change.vbs";
        std::ofstream(script, std::ios::binary) << catalog_script_head << body;
        std::string command = "QM_PLUGIN_DIR=" + cliQuotedForShell(QM_PROGRAM_PLUGIN_FOLDER) + " " + QM_SCRIPT_PATH;
        for (const std::string& argument :
             {script.string(), std::string(QM_EXAMPLES_FOLDER) + "/" + sample, changed(), first()})
            command += " " + cliQuotedForShell(argument);
        return cliRunProgram(command, folder_ / "script-stderr.txt");
    }
    ddl_program_run ddl(const std::vector<std::string>& arguments) {
        return runDdlProgram(QM_DDL_PATH, QM_PROGRAM_PLUGIN_FOLDER, arguments, folder_ / "stderr.txt");
    }
    std::string changed() const { return (folder_ / "changed.nbx").string(); }
    std::string first() const { return (folder_ / "first.nbx").string(); }

    // The case's script built and run; what the server printed at the end.
    void expectCatalog(const catalog_case& c) {
        SCOPED_TRACE(c.what);
        const cli_program_run made = changeSample(c.sample, c.script);
        ASSERT_EQ(made.status, 0) << made.err << made.out;
        std::string script = catalog_reset;
        if (c.alter) {
            const ddl_program_run create = ddl({first()});
            ASSERT_EQ(create.status, 0) << create.err;
            const ddl_program_run alter = ddl({changed(), "--alter", "--last", "1"});
            ASSERT_EQ(alter.status, 0) << alter.err;
            script += create.out + "\n" + c.rows + "\n" + alter.out;
        } else {
            const ddl_program_run create = ddl({changed()});
            ASSERT_EQ(create.status, 0) << create.err;
            script += create.out + "\n" + c.rows;
        }
        const qm_testing::command_result result = catalogPsqlServer().run_sql(script + "\n" + c.catalog);
        ASSERT_EQ(result.exit_code, 0) << result.errors << "\n" << script;
        EXPECT_EQ(result.output, c.printed) << script;
    }

    std::filesystem::path folder_;
};

const char* const view_columns_query =
    "SELECT column_name FROM information_schema.columns WHERE table_name IN ('big_customers', 'BIG_CUSTOMERS') "
    "ORDER BY ordinal_position;\n";

// A view's columns are named as the tables' columns are, whichever rule
// quotes them: folded when plain, kept where the name needs quotes or the
// options quote every name. The select list reads the tables' columns by
// the same rule.
const catalog_case view_cases[] = {
    {"plain names fold in the view as in its table", "orders-postgresql.nbx",
     R"VBS(model.BeginTransaction "View"
Dim core
Set core = NewView("BIG_CUSTOMERS", customer)
AddItem core, "CUSTOMER.CUSTOMER_ID"
AddItem core, "CUSTOMER.NAME"
SetText fw.CreateObject("Where", core), "SQL DDL", "CUSTOMER.CUSTOMER_ID > 1"
SetOption "Create Views", "True"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     false, "INSERT INTO customer (customer_id, name) VALUES (1, 'Ann'), (2, 'Bob');\n",
     "SELECT customer_id, name FROM big_customers;\n", "customer_id\nname\n2|Bob\n"},
    {"a name that needs quotes keeps them in the view", "orders-postgresql.nbx",
     R"VBS(model.BeginTransaction "View"
Dim core
NewColumn customer, "ORDER", "integer"
Set core = NewView("BIG_CUSTOMERS", customer)
AddItem core, "CUSTOMER.NAME"
AddItem core, "CUSTOMER.""ORDER"""
SetOption "Create Views", "True"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     false, "INSERT INTO customer (customer_id, name, \"ORDER\") VALUES (1, 'Ann', 7);\n",
     "SELECT name, \"ORDER\" FROM big_customers;\n", "name\nORDER\nAnn|7\n"},
    {"with Quote Names the view and its select list quote as the tables do", "orders-postgresql.nbx",
     R"VBS(model.BeginTransaction "View"
Dim core
Set core = NewView("BIG_CUSTOMERS", customer)
AddItem core, "CUSTOMER.CUSTOMER_ID"
AddItem core, "NAME"
SetOption "Create Views", "True"
SetOption "Quote Names", "True"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     false, "INSERT INTO \"CUSTOMER\" (\"CUSTOMER_ID\", \"NAME\") VALUES (1, 'Ann');\n",
     "SELECT \"CUSTOMER_ID\", \"NAME\" FROM \"BIG_CUSTOMERS\";\n", "CUSTOMER_ID\nNAME\n1|Ann\n"},
};

TEST_F(DdlPostgresqlCatalog, AViewsColumnsAreNamedAsItsTablesColumnsAre) {
    QM_REQUIRE_SERVER(catalogPsqlServer(), "PostgreSQL");
    for (const catalog_case& c : view_cases) {
        catalog_case with_columns = c;
        const std::string catalog = std::string(view_columns_query) + c.catalog;
        with_columns.catalog = catalog.c_str();
        expectCatalog(with_columns);
    }
}

// CUSTOMER in the schema SALES, written with its schema; a view reads it
// through a FROM item that takes an alias after its columns were added with
// the schema (as "Include Schema" writes them), or is renamed again.
constexpr const char alias_head[] = R"VBS(model.BeginTransaction "Schema"
Dim schema, core, from
Set schema = Named("Schema", "SALES")
SetReference customer, "Schema", schema
SetOption "Create Views", "True"
SetOption "Create Schema", "True"
SetOption "Generate Schema Names", "True"
Set core = NewView("NAMES", customer)
For Each from In core.Children("Select From")
    Exit For
Next
model.EndTransaction
)VBS";

const catalog_case alias_cases[] = {
    {"an alias given after the columns", "orders-postgresql.nbx",
     R"VBS(model.BeginTransaction "Item"
AddItem core, "SALES.CUSTOMER.NAME"
model.EndTransaction
model.BeginTransaction "Alias"
SetText from, "Name", "C"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     false, "INSERT INTO sales.customer (customer_id, name) VALUES (1, 'Ann');\n",
     "SELECT name FROM names;\nSELECT pg_get_viewdef('names'::regclass) LIKE '%sales.c.%';\n", "Ann\nf\n"},
    {"an alias given after quoted columns", "orders-postgresql.nbx",
     R"VBS(model.BeginTransaction "Item"
AddItem core, """SALES"".""CUSTOMER"".""NAME"""
model.EndTransaction
model.BeginTransaction "Alias"
SetText from, "Name", "C"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     false, "INSERT INTO sales.customer (customer_id, name) VALUES (1, 'Ann');\n", "SELECT name FROM names;\n",
     "Ann\n"},
    {"an alias renamed", "orders-postgresql.nbx",
     R"VBS(model.BeginTransaction "Alias"
SetText from, "Name", "C"
AddItem core, "C.NAME"
model.EndTransaction
model.BeginTransaction "Alias again"
SetText from, "Name", "CU"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     false, "INSERT INTO sales.customer (customer_id, name) VALUES (1, 'Ann');\n", "SELECT name FROM names;\n",
     "Ann\n"},
};

TEST_F(DdlPostgresqlCatalog, AnAliasedFromItemsColumnsAreWrittenWithTheAliasAlone) {
    QM_REQUIRE_SERVER(catalogPsqlServer(), "PostgreSQL");
    for (const catalog_case& c : alias_cases) {
        const std::string script = std::string(alias_head) + c.script;
        catalog_case whole = c;
        whole.script = script.c_str();
        expectCatalog(whole);
    }
}

// STAMP, a trigger function that writes a row's text in upper case.
constexpr const char stamp_function[] = R"VBS(Function NewStamp(name, column)
    Set NewStamp = Named("Function", name)
    SetText NewStamp, "Return Code", "trigger"
    SetText NewStamp, "Text", "BEGIN NEW." & column & " := upper(NEW." & column & "); RETURN NEW; END;"
    SetReference NewStamp, "Function Language", LanguageNamed("plpgsql")
End Function
Function NewTrigger(table, name, func)
    Set NewTrigger = fw.CreateObject("Trigger", table)
    SetText NewTrigger, "Name", name
    SetText NewTrigger, "Trigger Type", "1"
    SetText NewTrigger, "Trigger Level", "2"
    SetReference NewTrigger, "Function", func
End Function
)VBS";

const char* const triggers_query =
    "SELECT tgname || ' ' || tgrelid::regclass || ' ' || tgfoid::regproc FROM pg_trigger WHERE NOT tgisinternal;\n";

// A trigger whose function the same script creates is made after it, with
// its table or at the end, in a create script and in an alter script.
const catalog_case trigger_cases[] = {
    {"with its table", "orders-postgresql.nbx",
     R"VBS(model.BeginTransaction "Trigger"
NewTrigger customer, "TR_STAMP", NewStamp("STAMP", "name")
SetOption "Create Triggers", "True"
SetOption "Create Functions", "True"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     false, "INSERT INTO customer (customer_id, name) VALUES (1, 'ann');\n", "SELECT name FROM customer;\n",
     "tr_stamp customer stamp\nANN\n"},
    {"generated at the end", "orders-postgresql.nbx",
     R"VBS(model.BeginTransaction "Trigger"
SetText NewTrigger(customer, "TR_STAMP", NewStamp("STAMP", "name")), "Generate At End", "True"
SetOption "Create Triggers", "True"
SetOption "Create Functions", "True"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     false, "INSERT INTO customer (customer_id, name) VALUES (1, 'ann');\n", "SELECT name FROM customer;\n",
     "tr_stamp customer stamp\nANN\n"},
    {"a new table's in an alter script", "orders-postgresql.nbx",
     R"VBS(KeepHistory
fw.SaveModel WScript.Arguments(2), model
model.BeginTransaction "Notes"
Dim notes
Set notes = Named("Table", "NOTES")
NewColumn notes, "BODY", "text"
NewTrigger notes, "TR_NOTES", NewStamp("STAMP_NOTES", "body")
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     true, "", "INSERT INTO notes (body) VALUES ('x');\nSELECT body FROM notes;\n", "tr_notes notes stamp_notes\nX\n"},
};

TEST_F(DdlPostgresqlCatalog, ATriggerIsMadeAfterTheFunctionItExecutes) {
    QM_REQUIRE_SERVER(catalogPsqlServer(), "PostgreSQL");
    for (const catalog_case& c : trigger_cases) {
        const std::string script = std::string(stamp_function) + c.script;
        const std::string catalog = std::string(triggers_query) + c.catalog;
        catalog_case whole = c;
        whole.script = script.c_str();
        whole.catalog = catalog.c_str();
        expectCatalog(whole);
    }
}

// Functions with parameters, each granted to the role CLERK and commented.
constexpr const char function_head[] = R"VBS(Function NewFunction(name, result, body, params)
    Dim param, p
    Set NewFunction = Named("Function", name)
    SetText NewFunction, "Return Code", result
    SetText NewFunction, "Text", body
    SetReference NewFunction, "Function Language", LanguageNamed("sql")
    SetText NewFunction, "Comment", "the function " & name
    For Each p In params
        Set param = fw.CreateObject("Param", NewFunction)
        SetText param, "Name", Split(p)(0)
        SetReference param, "Datatype", root.ChildByName("Type", Split(p)(1))
        If UBound(Split(p)) > 1 Then SetText param, "Mode", Split(p)(2)
    Next
End Function
Sub Grant(role, target)
    Dim privilege
    Set privilege = fw.CreateObject("Object Privilege", role)
    SetReference privilege, "Object", target
    SetText privilege, "Privilege Type", "13"
End Sub
Dim clerk
model.BeginTransaction "Functions"
Set clerk = Named("Role", "CLERK")
SetOption "Create Functions", "True"
SetOption "Create Roles", "True"
SetOption "Generate Comments", "True"
)VBS";

const char* const function_query =
    "SELECT p.oid::regprocedure || ' ' || obj_description(p.oid, 'pg_proc') || ' ' || "
    "(SELECT count(*) FROM aclexplode(p.proacl) a WHERE a.grantee = 'clerk'::regrole AND a.privilege_type = "
    "'EXECUTE') FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace ORDER BY 1;\n";

const catalog_case function_cases[] = {
    {"one parameter", "orders-postgresql.nbx",
     R"VBS(Grant clerk, NewFunction("ADD_ONE", "integer", "SELECT $1 + 1", Array("P integer"))
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     false, "", "SELECT add_one(1);\n", "add_one(integer) the function ADD_ONE 1\n2\n"},
    {"an input and an output parameter", "orders-postgresql.nbx",
     R"VBS(Grant clerk, NewFunction("FIRST_WORD", "text", "SELECT split_part($1, ' ', 1)", Array("FULL_TEXT text", "WORD text 1"))
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     false, "", "SELECT first_word('two words');\n", "first_word(text) the function FIRST_WORD 1\ntwo\n"},
};

TEST_F(DdlPostgresqlCatalog, AGrantAndACommentNameTheFunctionByItsParameters) {
    QM_REQUIRE_SERVER(catalogPsqlServer(), "PostgreSQL");
    for (const catalog_case& c : function_cases) {
        const std::string script = std::string(function_head) + c.script;
        const std::string catalog = std::string(function_query) + c.catalog;
        catalog_case whole = c;
        whole.script = script.c_str();
        whole.catalog = catalog.c_str();
        expectCatalog(whole);
    }
}

// A function with parameters renamed, and one dropped, in alter scripts.
const catalog_case function_alter_cases[] = {
    {"renamed", "orders-postgresql.nbx",
     R"VBS(NewFunction "ADD_ONE", "integer", "SELECT $1 + 1", Array("P integer")
model.EndTransaction
KeepHistory
fw.SaveModel WScript.Arguments(2), model
model.BeginTransaction "Rename"
SetText root.ChildByName("Function", "ADD_ONE"), "Name", "PLUS_ONE"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     true, "", "SELECT proname FROM pg_proc WHERE pronamespace = 'public'::regnamespace;\n", "plus_one\n"},
    {"dropped", "orders-postgresql.nbx",
     R"VBS(NewFunction "ADD_ONE", "integer", "SELECT $1 + 1", Array("P integer")
NewFunction "KEPT", "integer", "SELECT 1", Array()
model.EndTransaction
KeepHistory
fw.SaveModel WScript.Arguments(2), model
model.BeginTransaction "Drop"
fw.DeleteObject root.ChildByName("Function", "ADD_ONE")
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     true, "", "SELECT proname FROM pg_proc WHERE pronamespace = 'public'::regnamespace;\n", "kept\n"},
};

TEST_F(DdlPostgresqlCatalog, AnAlterScriptNamesTheFunctionByItsParameters) {
    QM_REQUIRE_SERVER(catalogPsqlServer(), "PostgreSQL");
    for (const catalog_case& c : function_alter_cases) {
        const std::string script = std::string(function_head) + c.script;
        catalog_case whole = c;
        whole.script = script.c_str();
        expectCatalog(whole);
    }
}

// A column added to a sample whose default column template holds no
// datatype (as the older samples were saved), and to one converted to
// PostgreSQL from Access, takes the database's default datatype; the alter
// script adds it to the table and keeps its rows.
const catalog_case new_column_cases[] = {
    {"the PostgreSQL sample", "orders-postgresql.nbx",
     R"VBS(KeepHistory
fw.SaveModel WScript.Arguments(2), model
model.BeginTransaction "Add a column"
SetText fw.CreateObject("Column", customer), "Name", "EMAIL"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     true, "INSERT INTO customer (customer_id, name) VALUES (1, 'Ann');\n",
     "SELECT column_name || ' ' || data_type || ' ' || coalesce(character_maximum_length, 0) FROM "
     "information_schema.columns WHERE table_name = 'customer' ORDER BY ordinal_position;\n"
     "SELECT * FROM customer;\n",
     "customer_id integer 0\nname character varying 80\nemail character varying 20\n1|Ann|\n"},
    {"the Access sample converted to PostgreSQL", "orders-access.nbx",
     R"VBS(KeepHistory
model.BeginTransaction "Change the database"
SetReference root, "Current Database", fw.CreateObject("PostgreSQL 13", root)
model.EndTransaction
fw.SaveModel WScript.Arguments(2), model
model.BeginTransaction "Add a column"
SetText fw.CreateObject("Column", root.ChildByName("Table", "CUSTOMER")), "Name", "EMAIL"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS",
     true, "INSERT INTO customer (customer_id, name) VALUES (1, 'Ann');\n",
     "SELECT column_name || ' ' || data_type || ' ' || coalesce(character_maximum_length, 0) FROM "
     "information_schema.columns WHERE table_name = 'customer' ORDER BY ordinal_position;\n"
     "SELECT * FROM customer;\n",
     "customer_id integer 0\nname character varying 80\nemail character varying 20\n1|Ann|\n"},
};

TEST_F(DdlPostgresqlCatalog, ANewColumnOfASampleHasADatatypeAndTheRowsStay) {
    QM_REQUIRE_SERVER(catalogPsqlServer(), "PostgreSQL");
    for (const catalog_case& c : new_column_cases) expectCatalog(c);
}

// A second table CUSTOMER: in another schema the model takes it and the
// server holds both; in the first table's schema (none, or SALES for both)
// the name is refused (nobody is asked for another) and the model keeps one.
struct second_table_case {
    const char* what;
    const char* first_schema;   // "" for none
    const char* second_schema;  // "" for none
    bool taken;
    const char* tables;  // the tables named customer, by schema, as the server holds them
};

const second_table_case second_table_cases[] = {
    {"in another schema", "", "SALES", true, "public.customer\nsales.customer\n"},
    {"in another schema, the first in SALES", "SALES", "", true, "public.customer\nsales.customer\n"},
    {"both without a schema", "", "", false, "public.customer\n"},
    {"both in SALES", "SALES", "SALES", false, "sales.customer\n"},
};

TEST_F(DdlPostgresqlCatalog, TheModelKeepsOneTableOfANameInASchema) {
    QM_REQUIRE_SERVER(catalogPsqlServer(), "PostgreSQL");
    for (const second_table_case& c : second_table_cases) {
        SCOPED_TRACE(c.what);
        const std::string script = std::string(R"VBS(model.BeginTransaction "Schema"
Dim sales, second
Set sales = Named("Schema", "SALES")
SetOption "Create Schema", "True"
SetOption "Generate Schema Names", "True"
)VBS") + (*c.first_schema != '\0' ? "SetReference customer, \"Schema\", sales\n" : "") +
                                   R"VBS(model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
model.BeginTransaction "Copy"
Set second = fw.CreateObject("Table", root)
)VBS" + (*c.second_schema != '\0' ? "SetReference second, \"Schema\", sales\n" : "") +
                                   R"VBS(NewColumn second, "NOTE", "text"
SetText second, "Name", "CUSTOMER"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)VBS";
        const cli_program_run made = changeSample("orders-postgresql.nbx", script);
        if (!c.taken) {
            EXPECT_EQ(made.status, 1) << made.err;
            EXPECT_NE(made.err.find("The name CUSTOMER is not unique."), std::string::npos) << made.err;
        } else {
            ASSERT_EQ(made.status, 0) << made.err;
        }
        const ddl_program_run create = ddl({changed()});
        ASSERT_EQ(create.status, 0) << create.err;
        const qm_testing::command_result result = catalogPsqlServer().run_sql(
            std::string(catalog_reset) + create.out +
            "\nSELECT table_schema || '.' || table_name FROM information_schema.tables WHERE table_name = "
            "'customer' ORDER BY 1;\n");
        ASSERT_EQ(result.exit_code, 0) << result.errors << "\n" << create.out;
        EXPECT_EQ(result.output, c.tables) << create.out;
    }
}

// Names the server would refuse: the run writes no script, and each error
// line names the object and the reason. With the names quoted, or written in
// their schemas, the same model is built.
struct refused_case {
    const char* what;
    const char* script;
    const char* errors;  // the lines of the run, without the last one
};

const refused_case refused_cases[] = {
    {"a view of a table's name", R"VBS(Dim core
Set core = NewView("orders", customer)
AddItem core, "CUSTOMER.NAME"
)VBS",
     "quillmarsh-ddl: error: View orders: the server keeps one name for the tables, views, materialized views, "
     "sequences and indexes of a schema, and \"orders\" is the name of Table ORDERS there\n"},
    {"an index of a table's name", R"VBS(SetText fw.CreateObject("Index", customer), "Name", "Product"
)VBS",
     "quillmarsh-ddl: error: Index CUSTOMER.Product: the server keeps one name for the tables, views, materialized "
     "views, sequences and indexes of a schema, and \"product\" is the name of Table PRODUCT there\n"},
    {"a sequence of a table's name", R"VBS(Named "PGSQL Sequence", "orders"
)VBS",
     "quillmarsh-ddl: error: PGSQL Sequence orders: the server keeps one name for the tables, views, materialized "
     "views, sequences and indexes of a schema, and \"orders\" is the name of Table ORDERS there\n"},
    {"a table of another schema written without schema names", R"VBS(Dim second
Set second = Named("Table", "NOTES")
SetReference second, "Schema", Named("Schema", "SALES")
NewColumn second, "NOTE", "text"
SetText second, "Name", "CUSTOMER"
SetOption "Generate Schema Names", "False"
)VBS",
     "quillmarsh-ddl: error: Table SALES.CUSTOMER: the server keeps one name for the tables, views, materialized "
     "views, sequences and indexes of a schema, and \"customer\" is the name of Table CUSTOMER there\n"},
};

TEST_F(DdlPostgresqlCatalog, ANameTheServerRefusesStopsTheRunWithItsObjectAndReason) {
    QM_REQUIRE_SERVER(catalogPsqlServer(), "PostgreSQL");
    for (const refused_case& c : refused_cases) {
        SCOPED_TRACE(c.what);
        const std::string script = std::string("model.BeginTransaction \"Names\"\n") + c.script +
                                   "SetOption \"Create Views\", \"True\"\n"
                                   "SetOption \"Create PGSQL Sequences\", \"True\"\n"
                                   "model.EndTransaction\nfw.SaveModel WScript.Arguments(1), model\n";
        const cli_program_run made = changeSample("orders-postgresql.nbx", script);
        ASSERT_EQ(made.status, 0) << made.err;
        const ddl_program_run refused = ddl({changed()});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, std::string(c.errors) + "quillmarsh-ddl: the generation failed; no script written\n");

        // Quoted, the names are the model's own, and apart.
        const std::string quoted = std::string("model.BeginTransaction \"Names\"\n") + c.script +
                                   "SetOption \"Create Views\", \"True\"\n"
                                   "SetOption \"Create PGSQL Sequences\", \"True\"\n"
                                   "SetOption \"Quote Names\", \"True\"\n"
                                   "SetOption \"Create Schema\", \"True\"\n"
                                   "SetOption \"Generate Schema Names\", \"True\"\n"
                                   "model.EndTransaction\nfw.SaveModel WScript.Arguments(1), model\n";
        const cli_program_run apart = changeSample("orders-postgresql.nbx", quoted);
        ASSERT_EQ(apart.status, 0) << apart.err;
        const ddl_program_run built = ddl({changed()});
        ASSERT_EQ(built.status, 0) << built.err;
        const qm_testing::command_result result = catalogPsqlServer().run_sql(std::string(catalog_reset) + built.out);
        EXPECT_EQ(result.exit_code, 0) << result.errors << "\n" << built.out;
    }
}

}  // namespace

// The round trip of a model holding every kind of object its family
// generates: the model, its create script written by quillmarsh-ddl, the
// script run on a throwaway server, the database read back by
// quillmarsh-reverse, and the two models compared by the model compare
// engine. What differs is only what the server or the driver's own rules
// change, each listed with its reason.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "program_run.h"
#include "require_server.h"
#include "reverse_model_differences.h"
#include "test_servers.h"

namespace {

namespace type = nbx::meta_type;

// Servers of their own: roles, users and tablespaces are the server's, and
// a server shared with other tests would show theirs too.
qm_testing::postgres_server& roundTripPostgres() {
    static qm_testing::postgres_server running;
    return running;
}

qm_testing::mariadb_server& roundTripMariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

class ReverseRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillmarsh_round_trip_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The model saved, its create script written with its option set.
    std::string createScript(plugin_test::plugin_model& m) {
        const std::filesystem::path model = folder_ / "first.nbx";
        EXPECT_TRUE(nbx::NBXModel::saveFile(&m.model(), model.string(), false, false));
        const std::filesystem::path script = folder_ / "first.sql";
        const cli_program_run written =
            cliRunProgram("QM_PLUGIN_DIR=" + cliQuotedForShell(QM_PROGRAM_PLUGIN_FOLDER) + " " +
                              cliQuotedForShell(QM_DDL_PATH) + " " + cliQuotedForShell(model.string()) +
                              " --option-set 'Test Options' -o " + cliQuotedForShell(script.string()),
                          folder_ / "ddl.err");
        EXPECT_EQ(written.status, 0) << written.err;
        return cliFileText(script);
    }
    // The database read back into a model file, every type of object.
    cli_program_run readBack(const std::string& database, const std::string& connection, const std::string& user) {
        return cliRunProgram("QM_PLUGIN_DIR=" + cliQuotedForShell(QM_PROGRAM_PLUGIN_FOLDER) + " " +
                                 cliQuotedForShell(QM_REVERSE_PATH) + " --database " + cliQuotedForShell(database) +
                                 " " + cliQuotedForShell(connection) + " --user " + user + " -o " +
                                 cliQuotedForShell((folder_ / "back.nbx").string()),
                             folder_ / "reverse.err");
    }
    // What the compare engine finds, but for the option sets, templates and
    // the other set-up of a new model, which is not the database's.
    std::string differences(const std::vector<std::string>& kept_types) {
        std::string found;
        for (const std::string& line : reverseModelDifferences(folder_ / "first.nbx", folder_ / "back.nbx")) {
            const std::size_t path = line.find('/');
            const auto is = [&](const std::string& t) {
                return path != std::string::npos && line.compare(path + 1, t.size() + 1, t + " ") == 0;
            };
            bool kept = false;
            for (const std::string& t : kept_types) kept = kept || is(t);
            if (is("Schema Gen Option Set")) kept = false;
            if (kept) found += line + "\n";
        }
        return found;
    }

    std::filesystem::path folder_;
};

const std::vector<std::string> psql_database_types = {
    "Schema", "Tablespace", "Type", "Column Template", "PGSQL Sequence", "Table", "View", "Materialized View",
    "Function", "Role"};

TEST_F(ReverseRoundTrip, EveryPostgreSQLObjectComesBackFromItsDatabase) {
    qm_testing::postgres_server& server = roundTripPostgres();
    QM_REQUIRE_TEST_SERVER(server, "PostgreSQL");
    const std::string location = server.make_server_folder("round_space");
    ASSERT_NE(location, "");
    plugin_test::plugin_model m{type::postgresql_13, QM_PROGRAM_PLUGIN_FOLDER};
    for (const char* option :
         {"Create Tables", "Generate PK", "Generate UK", "Generate FK", "Create Indexes", "Generate PK Constraint Name",
          "Generate UK Constraint Name", "Generate FK Constraint Name", "Generate Comments", "Generate FK With Alter",
          "Create Views", "Create Materialized Views", "Create Triggers", "Create Table Triggers At End",
          "Create Functions", "Create Types", "Create PGSQL Sequences", "Create Column Domains", "Create PGSQL Rules",
          "Create Roles", "Create Schema", "Create Tablespaces", "Generate Schema Names"})
        m.set_option(option, true);

    // Names as the server keeps them, in lower case.
    opf::object* sales = m.create(type::schema, nullptr, "sales");
    m.set_text(sales, "Comment", "the sales' schema");
    opf::object* space = m.create(type::tablespace, nullptr, "round_space");
    m.set_text(space, "Tablespace Location", location);
    m.set_text(space, "Comment", "room's place");
    opf::object* mood = m.create(type::type, nullptr, "mood");
    m.set_int(mood, "Type", 6);  // Enum
    m.add_text(mood, "Enum Values", "sad");
    m.add_text(mood, "Enum Values", "it's fine");
    m.set_text(mood, "Comment", "how one's feeling");
    opf::object* address = m.create(type::type, nullptr, "address");
    m.set_int(address, "Type", 2);  // Object
    m.set_reference(address, "Schema", sales);
    m.set_type(m.create(type::type_attribute, address, "street"), "text");
    m.set_type(m.create(type::type_attribute, address, "zip"), "integer");
    opf::object* positive = m.create(type::column_template, nullptr, "positive");
    m.set_type(positive, "integer");
    m.set_bool(positive, "Generate", true);
    m.set_bool(positive, "Not Null", true);
    m.set_text(positive, "Comment", "above nought");
    m.set_text(m.create(type::column_check_constraint, positive, "ck_positive"), "Search Condition", "VALUE > 0");
    opf::object* numbers = m.create(type::pgsql_sequence, nullptr, "numbers");
    m.set_reference(numbers, "Schema", sales);
    m.set_from_text(numbers, "Increment By", "10");
    m.set_from_text(numbers, "Start Value", "1000");

    opf::object* parent = m.create(type::table, nullptr, "parent");
    m.set_reference(parent, "Schema", sales);
    m.set_text(parent, "Comment", "parent's table");
    opf::object* parent_id = m.column(parent, "id", "integer");
    m.set_bool(parent_id, "Not Null", true);
    m.set_text(parent_id, "Default Expression", "0");
    m.column(parent, "label", "text");
    m.key(parent, "pk_parent", true, {parent_id});
    opf::object* changed = m.create(type::pgsql_rule, parent, "tell_changes");
    m.set_int(changed, "Event", 2);  // UPDATE
    m.set_bool(changed, "Instead", false);
    m.set_text(changed, "Where Condition", "new.label <> old.label");
    m.set_text(changed, "Command", "SELECT new.id");

    opf::object* item = m.create(type::table, nullptr, "item");
    m.set_reference(item, "TABLESPACE", space);
    m.set_int(item, "Fill Factor", 90);
    opf::object* item_id = m.column(item, "item_id", "integer");
    m.set_bool(item_id, "Not Null", true);
    opf::object* price = m.column(item, "price", "numeric");
    m.set_int(price, "Datatype Precision", 10);
    m.set_int(price, "Datatype Scale", 2);
    m.set_text(m.create(type::column_check_constraint, price, "ck_price"), "Search Condition", "price >= 0");
    opf::object* code = m.column(item, "code", "varchar");
    m.set_int(code, "Datatype Length", 40);
    m.set_text(code, "Default Expression", "'it''s none'");
    m.set_text(code, "Comment", "a column's note");
    opf::object* counted = m.column(item, "counted", "bigint");
    m.set_text(counted, "Default Expression", "nextval('sales.numbers')");
    opf::object* feeling = m.create(type::column, item, "feeling");
    m.set_reference(feeling, "Datatype", mood);
    opf::object* ranked = m.create(type::column, item, "ranked");
    m.set_reference(ranked, "DB Template", positive);
    m.set_text(ranked, "Default Expression", "1");
    opf::object* place = m.create(type::column, item, "place");
    m.set_reference(place, "Datatype", address);
    opf::object* stamped = m.column(item, "stamped", "timestamp");
    m.set_text(m.create(type::table_check_constraint, item, "ck_item"), "Search Condition", "price < 1000000");
    m.key(item, "pk_item", true, {item_id});
    m.key(item, "uk_item", false, {code});
    opf::object* by_stamp = m.create(type::index, item, "ix_item_stamped");
    m.set_text(by_stamp, "Comment", "by time");
    opf::object* member = m.create(type::index_member, by_stamp, "");
    m.set_reference(member, "Column", stamped);
    m.set_bool(member, "Descending", true);
    opf::object* to_parent = m.relation(item, parent, "fk_item_parent");
    m.set_int(to_parent, "Delete Rule", 2);  // CASCADE
    m.set_text(to_parent, "Comment", "a rule's relation");

    opf::object* labels = m.create(type::view, nullptr, "labels");
    m.set_text(labels, "User Defined View SQL", "SELECT id, label FROM sales.parent");
    m.set_text(labels, "Comment", "labels' view");
    opf::object* keep = m.create(type::pgsql_rule, labels, "keep_labels");
    m.set_int(keep, "Event", 4);  // DELETE
    m.set_bool(keep, "Instead", true);
    m.set_text(keep, "Comment", "no deletes");
    opf::object* frozen = m.create(type::materialized_view, nullptr, "frozen_labels");
    m.set_text(frozen, "User Defined View SQL", "SELECT id, label FROM labels");
    m.set_text(frozen, "Comment", "kept");

    opf::object* twice = m.create(type::function, nullptr, "twice");
    m.set_type(m.create(type::param, twice, "p"), "integer");
    m.set_text(twice, "Return Code", "integer");
    m.set_text(twice, "Text", "SELECT p * 2");
    m.set_text(twice, "Function Language", "sql");
    opf::object* stamp = m.create(type::function, nullptr, "stamp_item");
    m.set_text(stamp, "Return Code", "trigger");
    m.set_text(stamp, "Text", "BEGIN NEW.stamped := now(); RETURN NEW; END;");
    m.set_text(stamp, "Function Language", "plpgsql");
    m.set_text(stamp, "Comment", "stamps a row");
    opf::object* trigger = m.create(type::trigger, item, "tr_stamp");
    m.set_int(trigger, "Trigger Type", 1);   // BEFORE
    m.set_int(trigger, "Trigger Level", 2);  // each row
    m.add_text(trigger, "Triggering Event", "UPDATE");
    m.set_reference(trigger, "Function", stamp);

    opf::object* staff = m.create(type::role, nullptr, "qm_rt_staff");
    for (int kind : {5, 7}) {  // INSERT, SELECT
        opf::object* privilege = m.create(type::object_privilege, staff, "");
        m.set_reference(privilege, "Object", parent);
        m.set_int(privilege, "Privilege Type", kind);
    }
    opf::object* clerk = m.create(type::role, nullptr, "qm_rt_clerk");
    m.set_bool(clerk, "Can Login", true);
    for (const auto& [target, kind] : std::vector<std::pair<opf::object*, int>>{
             {labels, 7}, {numbers, 25}, {sales, 25}, {space, 26}, {stamp, 13}, {code, 8}}) {
        opf::object* privilege = m.create(type::object_privilege, clerk, "");
        m.set_reference(privilege, "Object", target);
        m.set_int(privilege, "Privilege Type", kind);
    }
    opf::object* membership = m.create(type::role_privilege, clerk, "");
    m.set_reference(membership, "Role", staff);
    m.commit();

    const std::string script = createScript(m);
    ASSERT_FALSE(script.empty());
    ASSERT_TRUE(server.run_sql("drop database if exists round_trip;\ncreate database round_trip;\n").ok());
    const qm_testing::command_result run = server.run_sql_in("round_trip", script);
    ASSERT_TRUE(run.ok()) << run.errors << "\n" << script;

    const cli_program_run read =
        readBack("PostgreSQL 13", "DRIVER={PostgreSQL Unicode};SERVERNAME=" + server.socket_folder() +
                                      ";DATABASE=round_trip",
                 "postgres");
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.err.find("warning"), std::string::npos) << read.err;
    // What comes back otherwise, and why:
    // - the server keeps no difference between a table's check on one column
    //   and that column's own check: the reader makes it the column's;
    // - a relation's parent optionality, which the model leaves to its
    //   default, is set from the child columns' nulls as the relation is wired;
    // - the reader makes each trigger at the end of the script, after the
    //   function it runs, whatever the option set of the model says;
    // - a view kept as its SQL comes back as the selects the driver parses
    //   its query into, with its columns and their orders ("Select Is Star"
    //   as a view of the family reads every column of its select);
    // - a materialized view's query comes back as the server rewrote it.
    EXPECT_EQ(differences(psql_database_types),
              "only in the second model: /Table item/Column price/Check Constraint ck_item\n"
              "/Table item/Relation fk_item_parent \"Parent Optionality\":  | Optional\n"
              "/Table item/Trigger tr_stamp \"Generate At End\": False | True\n"
              "only in the first model: /Table item/Check Constraint ck_item\n"
              "/View labels \"Column PK nonPK Order\":  | id, label\n"
              "/View labels \"Generation Order\":  | id, label\n"
              "/View labels \"Logical Order\":  | id, label\n"
              "/View labels \"User Defined View SQL\": SELECT id, label FROM sales.parent | \n"
              "/View labels/Select Select 1 \"Column Physical Order\":  | id, label\n"
              "/View labels/Select Select 1 \"Select Is Star\":  | True\n"
              "only in the second model: /View labels/Select Select 1/Expression Column id\n"
              "only in the second model: /View labels/Select Select 1/Expression Column label\n"
              "only in the second model: /View labels/Select Select 1/Select From parent\n"
              "only in the second model: /View labels/Column id\n"
              "only in the second model: /View labels/Column label\n"
              "/Materialized View frozen_labels \"User Defined View SQL\": SELECT id, label FROM labels |  SELECT "
              "labels.id,\n    labels.label\n   FROM labels\n")
        << script;
}

const std::vector<std::string> mysql_database_types = {"Schema",   "Table",   "View",
                                                       "Function", "Procedure", "User"};

TEST_F(ReverseRoundTrip, EveryMariaDBObjectComesBackFromItsDatabase) {
    qm_testing::mariadb_server& server = roundTripMariadb();
    QM_REQUIRE_TEST_SERVER(server, "MariaDB");
    plugin_test::plugin_model m{type::mysql_8_0, QM_PROGRAM_PLUGIN_FOLDER};
    for (const char* option : {"Create Tables", "Generate PK", "Generate UK", "Generate FK", "Create Indexes",
                               "Generate UK Constraint Name", "Generate FK Constraint Name", "Generate Comments",
                               "Generate FK With Alter", "Create Views", "Create Triggers", "Create Functions",
                               "Create Procedures", "Create User"})
        m.set_option(option, true);
    m.set_option_text("Prog Delim", "$$");

    opf::object* region = m.create(type::table, nullptr, "region");
    m.set_text(region, "Comment", "who's where");
    opf::object* region_id = m.column(region, "region_id", "INT");
    m.set_bool(region_id, "Not Null", true);
    opf::object* name = m.column(region, "name", "VARCHAR");
    m.set_int(name, "Datatype Length", 40);
    m.set_bool(name, "Not Null", true);
    m.set_text(name, "Default Expression", "'nowhere'");
    m.set_text(name, "Comment", "a region's name");
    m.key(region, "PRIMARY", true, {region_id});
    m.key(region, "uk_region_name", false, {name});
    opf::object* customer = m.create(type::table, nullptr, "customer");
    opf::object* customer_id = m.column(customer, "customer_id", "INT");
    m.set_bool(customer_id, "Not Null", true);
    m.set_bool(customer_id, "Auto Increment", true);
    opf::object* credit = m.column(customer, "credit", "DECIMAL");
    m.set_int(credit, "Datatype Precision", 10);
    m.set_int(credit, "Datatype Scale", 2);
    m.set_text(m.create(type::table_check_constraint, customer, "ck_credit"), "Search Condition", "credit >= 0");
    opf::object* joined = m.column(customer, "joined", "DATETIME");
    m.key(customer, "PRIMARY", true, {customer_id});
    opf::object* by_joined = m.create(type::index, customer, "ix_customer_joined");
    opf::object* member = m.create(type::index_member, by_joined, "");
    m.set_reference(member, "Column", joined);
    m.set_bool(member, "Descending", true);
    opf::object* in_region = m.relation(customer, region, "fk_customer_region");
    m.set_int(in_region, "Delete Rule", 2);  // CASCADE

    opf::object* names = m.create(type::view, nullptr, "region_names");
    m.set_text(names, "User Defined View SQL", "select region_id, name from region");
    opf::object* twice = m.create(type::function, nullptr, "twice");
    m.set_text(twice, "Parameters", "`x` int");
    m.set_text(twice, "Return Code", "int");
    m.set_text(twice, "Text", "return x * 2");
    m.set_text(twice, "Comment", "it's double");
    opf::object* count = m.create(type::procedure, nullptr, "count_regions");
    m.set_text(count, "Text", "BEGIN SELECT count(*) FROM region; END");
    opf::object* trigger = m.create(type::trigger, customer, "tr_credit");
    m.set_int(trigger, "Trigger Type", 1);  // BEFORE
    m.set_text(trigger, "Trigger Body Text", "SET NEW.credit = coalesce(NEW.credit, 0)");

    opf::object* clerk = m.create(type::user, nullptr, "qm_rt_clerk");
    m.set_text(clerk, "Host", "localhost");
    const auto privilege = [&](opf::object* target, int kind, int state) {
        opf::object* p = m.create(type::object_privilege, clerk, "");
        m.set_reference(p, "Object", target);
        m.set_int(p, "Privilege Type", kind);
        if (state != 0) m.set_int(p, "State", state);
    };
    privilege(region, 5, 0);      // INSERT
    privilege(region, 7, 1);      // SELECT, with grant option
    privilege(name, 8, 0);        // UPDATE (name)
    privilege(names, 7, 0);       // SELECT on the view
    privilege(m.root(), 43, 0);   // PROCESS on everything
    m.commit();

    const std::string script = createScript(m);
    ASSERT_FALSE(script.empty());
    const qm_testing::command_result run = server.run_sql(
        "drop database if exists round_trip;\ncreate database round_trip;\nuse round_trip;\n" + script);
    ASSERT_TRUE(run.ok()) << run.errors << "\n" << script;

    const cli_program_run read =
        readBack("MySQL 8.0", "DRIVER={MariaDB Unicode};SOCKET=" + server.socket() + ";DATABASE=round_trip", "root");
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.err.find("warning"), std::string::npos) << read.err;
    // What comes back otherwise, and why:
    // - a relation's parent optionality, which the model leaves to its
    //   default, is set from the child columns' nulls as the relation is wired;
    // - a view kept as its SQL comes back as the selects the driver parses
    //   its query into;
    // - the grant option of a table's privilege covers its columns' too, so
    //   the server shows the column's privilege with it.
    EXPECT_EQ(differences(mysql_database_types),
              "/Table customer/Relation fk_customer_region \"Parent Optionality\":  | Optional\n"
              "/View region_names \"User Defined View SQL\": select region_id, name from region | \n"
              "/View region_names/Select Select 1 \"Column Physical Order\":  | region_id, name\n"
              "only in the second model: /View region_names/Select Select 1/Expression Column name\n"
              "only in the second model: /View region_names/Select Select 1/Expression Column region_id\n"
              "only in the second model: /View region_names/Select Select 1/Select From region\n"
              "/User qm_rt_clerk/Object Privilege UPDATE ON region.name \"State\": Grant | Grant w/Grant\n")
        << script;
}

}  // namespace

// One MySQL model holding every object type the front end generates: a
// database, a table of every catalog datatype, defaults, checks, keys,
// indexes, relations with every rule the server keeps, views on views,
// triggers, functions and procedures, partitioned tables, users with
// privileges and comments. Its create script runs on a real MariaDB server
// and the server's catalog shows each object as the model has it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "mysql_test_server.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::mariadb_server& mysql_every_server() { return mysql_test_server(); }

// A catalog datatype, how the model's column gives it, and what the server
// reports for it.
struct mysql_every_type {
    const char* name;
    int length;  // 0: none
    const char* column_type;
};

const std::vector<mysql_every_type> mysql_every_types = {
    {"BIT", 0, "bit(1)"},
    {"TINYINT", 0, "tinyint(4)"},
    {"BOOL", 0, "tinyint(1)"},
    {"SMALLINT", 0, "smallint(6)"},
    {"MEDIUMINT", 0, "mediumint(9)"},
    {"INT", 0, "int(11)"},
    {"INTEGER", 0, "int(11)"},
    {"BIGINT", 0, "bigint(20)"},
    {"REAL", 0, "double"},
    {"DOUBLE", 0, "double"},
    {"FLOAT", 0, "float"},
    {"DECIMAL", 0, "decimal(10,0)"},
    {"NUMERIC", 0, "decimal(10,0)"},
    {"DATE", 0, "date"},
    {"TIME", 0, "time"},
    {"TIMESTAMP", 0, "timestamp"},
    {"DATETIME", 0, "datetime"},
    {"YEAR", 0, "year(4)"},
    {"CHAR", 0, "char(1)"},
    {"NCHAR", 0, "char(1)"},
    {"VARCHAR", 30, "varchar(30)"},
    {"NVARCHAR", 30, "varchar(30)"},
    {"BINARY", 0, "binary(1)"},
    {"VARBINARY", 16, "varbinary(16)"},
    {"TINYBLOB", 0, "tinyblob"},
    {"BLOB", 0, "blob"},
    {"MEDIUMBLOB", 0, "mediumblob"},
    {"LONGBLOB", 0, "longblob"},
    {"TINYTEXT", 0, "tinytext"},
    {"TEXT", 0, "text"},
    {"MEDIUMTEXT", 0, "mediumtext"},
    {"LONGTEXT", 0, "longtext"},
    {"ENUM", 0, "enum('red','it''s')"},
    {"SET", 0, "set('red','it''s')"},
    {"GEOMETRY", 0, "geometry"},
    {"POINT", 0, "point"},
    {"LINESTRING", 0, "linestring"},
    {"POLYGON", 0, "polygon"},
    {"GEOMETRYCOLLECTION", 0, "geometrycollection"},
    {"MULTIPOINT", 0, "multipoint"},
    {"MULTILINESTRING", 0, "multilinestring"},
    {"MULTIPOLYGON", 0, "multipolygon"},
};

class MysqlEveryObject : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* option :
             {"Create Tables", "Generate PK", "Generate UK", "Generate FK", "Create Indexes",
              "Generate PK Constraint Name", "Generate UK Constraint Name", "Generate FK Constraint Name",
              "Generate Comments", "Generate FK With Alter", "Create Views", "Create Triggers", "Create Functions",
              "Create Procedures", "Create Schema", "Create User", "Create Partitions"})
            m.set_option(option, true);
        m.set_option("Generate Headers", false);
        m.set_option_text("Prog Delim", "$$");
        m.commit();
    }

    // Runs the SQL in an empty database qm_test; the output of its queries.
    std::string run(const std::string& sql) {
        const qm_testing::command_result result =
            mysql_every_server().run_sql("DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + sql);
        EXPECT_EQ(result.exit_code, 0) << result.errors;
        return result.output;
    }

    // The model's character set of that name (a MySQL model holds them all).
    opf::object* character_set(const std::string& name) {
        std::vector<opf::object*> sets;
        opf::children_by_type(m.root(), sets, type::character_set);
        for (opf::object* set : sets)
            if (opf::object_name(set) == name) return set;
        ADD_FAILURE() << "no character set " << name;
        return nullptr;
    }

    opf::object* enum_values() {
        opf::object* list = m.create(type::valid_values_list, nullptr, "COLOURS");
        m.set_bool(list, "Quote Values", true);
        m.create(type::valid_value, list, "red");
        m.create(type::valid_value, list, "it's");
        return list;
    }

    plugin_test::plugin_model m{357, QM_PLUGIN_FOLDER};
    // Accounts are server-wide: named for this run, and dropped at its end.
    const std::string user_name = "qm_every_" + std::to_string(getpid());
};

TEST_F(MysqlEveryObject, TheCreateScriptOfEveryObjectTypeRunsAndTheCatalogShowsEachObject) {
    QM_REQUIRE_SERVER(mysql_every_server(), "MariaDB");
    // A database of its own.
    opf::object* database = m.create(type::schema, nullptr, "qm_every_db");
    EXPECT_TRUE(m.set_reference(database, "Character Set", character_set("utf8")));
    // Every datatype of the catalog.
    opf::object* every = m.create(type::table, nullptr, "EVERY_TYPE");
    opf::object* values = enum_values();
    for (const mysql_every_type& t : mysql_every_types) {
        opf::object* column = m.column(every, std::string("C_") + t.name, t.name);
        if (t.length != 0) m.set_int(column, "Datatype Length", t.length);
        if (std::string(t.name) == "ENUM" || std::string(t.name) == "SET")
            m.set_reference(column, "Enum Values", values);
    }
    // Keys, defaults, checks, indexes, comments.
    opf::object* customer = m.create(type::table, nullptr, "CUSTOMER");
    m.set_text(customer, "Comment", "who buys: it's \\ them");
    opf::object* id = m.column(customer, "ID", "INT");
    m.set_bool(id, "Not Null", true);
    opf::object* name = m.column(customer, "NAME", "VARCHAR");
    m.set_int(name, "Datatype Length", 40);
    m.set_bool(name, "Not Null", true);
    m.set_text(name, "Default Expression", "'nobody'");
    m.set_text(name, "Comment", "a C:\\name");
    opf::object* credit = m.column(customer, "CREDIT", "DECIMAL");
    opf::object* check = m.create(type::column_check_constraint, credit, "CK_CREDIT");
    m.set_text(check, "Search Condition", "CREDIT >= 0");
    m.key(customer, "PK_CUSTOMER", true, {id});
    m.key(customer, "UK_CUSTOMER_NAME", false, {name});
    opf::object* by_credit = m.create(type::index, customer, "IX_CUSTOMER_CREDIT");
    m.set_reference(m.create(type::index_member, by_credit, ""), "Column", credit);
    // Relations with every rule the server keeps (InnoDB refuses SET DEFAULT).
    opf::object* orders = m.create(type::table, nullptr, "ORDERS");
    opf::object* order_id = m.column(orders, "ORDER_ID", "INT");
    m.set_bool(order_id, "Not Null", true);
    m.key(orders, "PK_ORDERS", true, {order_id});
    const std::vector<std::pair<int, int>> rules = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};  // (delete, update)
    std::vector<opf::object*> children;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        opf::object* child = m.create(type::table, nullptr, "LINE_" + std::to_string(i));
        opf::object* line_id = m.column(child, "LINE_ID", "INT");
        m.set_bool(line_id, "Not Null", true);
        m.key(child, "PK_LINE_" + std::to_string(i), true, {line_id});
        opf::object* relation = m.relation(child, orders, "FK_LINE_" + std::to_string(i));
        m.set_int(relation, "Delete Rule", rules[i].first);
        m.set_int(relation, "Update Rule", rules[i].second);
        children.push_back(child);
    }
    // A view, and a view on it made of a select.
    opf::object* names = m.create(type::view, nullptr, "CUSTOMER_NAMES");
    m.set_text(names, "User Defined View SQL", "SELECT ID, NAME FROM CUSTOMER");
    opf::object* short_names = m.create(type::view, nullptr, "SHORT_NAMES");
    std::vector<opf::object*> selects;
    opf::children_by_type(short_names, selects, type::select);
    ASSERT_EQ(selects.size(), 1u);
    opf::object* item = m.create(type::expression_column, selects[0], "SHORT_NAME");
    m.set_text(item, "SQL DDL", "left(NAME, 3)");
    opf::object* from = m.create(type::select_from, selects[0], "N");
    m.set_reference(from, "Parent Table", names);
    opf::object* where = m.create(type::where, selects[0], "");
    m.set_text(where, "SQL DDL", "N.ID > 1");
    // Routines and a trigger.
    opf::object* function = m.create(type::function, nullptr, "SHOUT");
    m.set_text(function, "Parameters", "WORDS VARCHAR(40)");
    m.set_text(function, "Return Code", "VARCHAR(40) DETERMINISTIC");
    m.set_text(function, "Text", "RETURN upper(WORDS);");
    m.set_text(function, "Comment", "it's loud \\o/");
    opf::object* procedure = m.create(type::procedure, nullptr, "COUNT_CUSTOMERS");
    m.set_text(procedure, "Text", "BEGIN SELECT count(*) FROM CUSTOMER; END");
    opf::object* trigger = m.create(type::trigger, customer, "TR_SHOUT");
    m.set_int(trigger, "Trigger Type", 1);  // BEFORE
    m.set_text(trigger, "Trigger Body Text", "SET NEW.NAME = SHOUT(NEW.NAME)");
    // A table partitioned by range with subpartitions by hash.
    opf::object* sales = m.create(type::table, nullptr, "SALES");
    opf::object* sale_id = m.column(sales, "SALE_ID", "INT");
    m.set_bool(sale_id, "Not Null", true);
    opf::object* sale_year = m.column(sales, "SALE_YEAR", "INT");
    m.set_bool(sale_year, "Not Null", true);
    m.set_int(sales, "Partitioning Type", 1);  // RANGE
    m.set_reference(sales, "Partitioning Key Column", sale_year);
    m.set_int(sales, "Subpartitioning Type", 3);  // HASH
    m.set_reference(sales, "Subpartitioning Key Column", sale_id);
    opf::object* old_sales = m.create(type::partition, sales, "P_OLD");
    m.set_text(old_sales, "Range Value", "2025");
    m.create(type::subpartition, old_sales, "S_OLD_A");
    m.create(type::subpartition, old_sales, "S_OLD_B");
    opf::object* new_sales = m.create(type::partition, sales, "P_NEW");
    m.set_text(new_sales, "Range Value", "MAXVALUE");
    m.create(type::subpartition, new_sales, "S_NEW_A");
    m.create(type::subpartition, new_sales, "S_NEW_B");
    // One partitioned by list, one by hash into a number of partitions.
    opf::object* regions = m.create(type::table, nullptr, "REGIONS");
    opf::object* region = m.column(regions, "REGION", "INT");
    m.set_int(regions, "Partitioning Type", 2);  // LIST
    m.set_reference(regions, "Partitioning Key Column", region);
    opf::object* north = m.create(type::partition, regions, "P_NORTH");
    m.add_text(north, "List Values", "1");
    m.add_text(north, "List Values", "2");
    opf::object* south = m.create(type::partition, regions, "P_SOUTH");
    m.add_text(south, "List Values", "3");
    opf::object* buckets = m.create(type::table, nullptr, "BUCKETS");
    opf::object* bucket = m.column(buckets, "BUCKET", "INT");
    m.set_int(buckets, "Partitioning Type", 3);  // HASH
    m.set_reference(buckets, "Partitioning Key Column", bucket);
    m.set_int(buckets, "Partition Quantity", 4);
    // A user with a password that needs escaping, limits and privileges.
    opf::object* user = m.create(type::user, nullptr, user_name);
    m.set_text(user, "Host", "localhost");
    m.set_int(user, "Authorization Type", 1);  // Password
    m.set_text(user, "Authorization Password", "pa'ss\\word");
    m.set_int(user, "Max Queries Per Hour", 100);
    m.set_int(user, "Max User Connections", 3);
    const auto privilege = [&](opf::object* target, int kind, int state) {
        opf::object* p = m.create(type::object_privilege, user, "");
        m.set_reference(p, "Object", target);
        m.set_int(p, "Privilege Type", kind);
        m.set_int(p, "State", state);
    };
    // The grant option belongs to the account's grants on an object: the
    // model gives it to each privilege on that object.
    privilege(customer, 5, 0);   // INSERT
    privilege(customer, 7, 1);   // SELECT, with grant option
    privilege(name, 8, 0);       // UPDATE (NAME)
    privilege(function, 13, 0);  // EXECUTE
    privilege(database, 36, 0);  // CREATE TEMPORARY TABLES on the database
    privilege(m.root(), 43, 0);  // PROCESS on everything
    m.commit();

    std::string script = m.evaluate(database, "Create Script");
    for (opf::object* table : {every, customer, orders}) script += m.evaluate(table, "Create Script");
    for (opf::object* child : children) script += m.evaluate(child, "Create Script");
    for (opf::object* table : {sales, regions, buckets}) script += m.evaluate(table, "Create Script");
    // The trigger comes with its table.
    for (opf::object* o : {names, short_names, function, procedure, user}) script += m.evaluate(o, "Create Script");
    // The password is in the script asked for.
    EXPECT_NE(script.find("IDENTIFIED BY 'pa''ss\\\\word'"), std::string::npos);
    const std::string output =
        run(script +
            "SELECT default_character_set_name FROM information_schema.schemata WHERE schema_name = 'qm_every_db';\n"
            "SELECT group_concat(column_type ORDER BY ordinal_position SEPARATOR '|') FROM information_schema.columns "
            "WHERE table_schema = 'qm_test' AND table_name = 'EVERY_TYPE';\n"
            "SELECT column_name, is_nullable, coalesce(column_default, '-'), column_comment FROM "
            "information_schema.columns WHERE table_schema = 'qm_test' AND table_name = 'CUSTOMER' ORDER BY "
            "ordinal_position;\n"
            "SELECT table_comment FROM information_schema.tables WHERE table_name = 'CUSTOMER';\n"
            "SELECT table_name, constraint_name, constraint_type FROM information_schema.table_constraints WHERE "
            "table_schema = 'qm_test' AND table_name IN ('CUSTOMER', 'ORDERS') ORDER BY table_name, constraint_name;\n"
            "SELECT check_clause FROM information_schema.check_constraints WHERE constraint_schema = 'qm_test';\n"
            "SELECT index_name, column_name FROM information_schema.statistics WHERE table_schema = 'qm_test' AND "
            "table_name = 'CUSTOMER' ORDER BY index_name;\n"
            "SELECT constraint_name, delete_rule, update_rule FROM information_schema.referential_constraints WHERE "
            "constraint_schema = 'qm_test' ORDER BY constraint_name;\n"
            "INSERT INTO CUSTOMER (ID, NAME) VALUES (1, 'ann'), (2, 'bob');\n"
            "SELECT group_concat(SHORT_NAME) FROM SHORT_NAMES;\n"
            "SELECT routine_name, routine_type, routine_comment FROM information_schema.routines WHERE "
            "routine_schema = 'qm_test' ORDER BY routine_name;\n"
            "SELECT trigger_name, action_timing, event_manipulation FROM information_schema.triggers WHERE "
            "trigger_schema = 'qm_test';\n"
            "SELECT table_name, partition_name, coalesce(subpartition_name, '-'), partition_method, "
            "coalesce(subpartition_method, '-'), coalesce(partition_description, '-'), partition_comment FROM "
            "information_schema.partitions WHERE table_schema = 'qm_test' AND partition_name IS NOT NULL ORDER BY "
            "table_name, partition_ordinal_position, subpartition_ordinal_position;\n"
            "SELECT max_questions, max_user_connections, authentication_string = password('pa''ss\\\\word') FROM "
            "mysql.user WHERE user = '" +
            user_name +
            "';\n"
            "SELECT table_name, privilege_type, is_grantable FROM information_schema.table_privileges WHERE grantee "
            "LIKE '%" +
            user_name +
            "%' ORDER BY privilege_type;\n"
            "SELECT column_name, privilege_type FROM information_schema.column_privileges WHERE grantee LIKE '%" +
            user_name +
            "%';\n"
            "SELECT table_schema, privilege_type FROM information_schema.schema_privileges WHERE grantee LIKE '%" +
            user_name +
            "%';\n"
            "SELECT privilege_type FROM information_schema.user_privileges WHERE grantee LIKE '%" +
            user_name +
            "%';\n"
            "SELECT routine_name, proc_priv FROM mysql.procs_priv WHERE user = '" +
            user_name +
            "';\n"
            "DROP USER '" +
            user_name +
            "'@'localhost';\n"
            "DROP DATABASE qm_every_db;\n");
    std::string types;
    for (const mysql_every_type& t : mysql_every_types) types += std::string(types.empty() ? "" : "|") + t.column_type;
    EXPECT_EQ(output, "utf8mb3\n" + types +
                          "\n"
                          "ID\tNO\t-\t\n"
                          "NAME\tNO\t'nobody'\ta C:\\\\name\n"
                          "CREDIT\tYES\tNULL\t\n"
                          "who buys: it's \\\\ them\n"
                          "CUSTOMER\tCK_CREDIT\tCHECK\n"
                          "CUSTOMER\tPRIMARY\tPRIMARY KEY\n"
                          "CUSTOMER\tUK_CUSTOMER_NAME\tUNIQUE\n"
                          "ORDERS\tPRIMARY\tPRIMARY KEY\n"
                          "`CREDIT` >= 0\n"
                          "IX_CUSTOMER_CREDIT\tCREDIT\n"
                          "PRIMARY\tID\n"
                          "UK_CUSTOMER_NAME\tNAME\n"
                          "FK_LINE_0\tNO ACTION\tSET NULL\n"
                          "FK_LINE_1\tSET NULL\tCASCADE\n"
                          "FK_LINE_2\tCASCADE\tRESTRICT\n"
                          "FK_LINE_3\tRESTRICT\tNO ACTION\n"
                          "BOB\n"
                          "COUNT_CUSTOMERS\tPROCEDURE\t\n"
                          "SHOUT\tFUNCTION\tit's loud \\\\o/\n"
                          "TR_SHOUT\tBEFORE\tINSERT\n"
                          "BUCKETS\tp0\t-\tHASH\t-\t-\t\n"
                          "BUCKETS\tp1\t-\tHASH\t-\t-\t\n"
                          "BUCKETS\tp2\t-\tHASH\t-\t-\t\n"
                          "BUCKETS\tp3\t-\tHASH\t-\t-\t\n"
                          "REGIONS\tP_NORTH\t-\tLIST\t-\t1,2\t\n"
                          "REGIONS\tP_SOUTH\t-\tLIST\t-\t3\t\n"
                          "SALES\tP_OLD\tS_OLD_A\tRANGE\tHASH\t2025\t\n"
                          "SALES\tP_OLD\tS_OLD_B\tRANGE\tHASH\t2025\t\n"
                          "SALES\tP_NEW\tS_NEW_A\tRANGE\tHASH\tMAXVALUE\t\n"
                          "SALES\tP_NEW\tS_NEW_B\tRANGE\tHASH\tMAXVALUE\t\n"
                          "100\t3\t1\n"
                          "CUSTOMER\tINSERT\tYES\n"
                          "CUSTOMER\tSELECT\tYES\n"
                          "NAME\tUPDATE\n"
                          "qm_every_db\tCREATE TEMPORARY TABLES\n"
                          "PROCESS\n"
                          "SHOUT\tExecute\n")
        << script;
}

TEST_F(MysqlEveryObject, AUserIsRenamedAndARevokedPrivilegeIsGone) {
    QM_REQUIRE_SERVER(mysql_every_server(), "MariaDB");
    opf::object* table = m.create(type::table, nullptr, "NOTES");
    m.column(table, "TEXT_ID", "INT");
    opf::object* user = m.create(type::user, nullptr, user_name);
    m.set_text(user, "Host", "localhost");
    opf::object* read = m.create(type::object_privilege, user, "");
    m.set_reference(read, "Object", table);
    m.set_int(read, "Privilege Type", 7);  // SELECT
    opf::object* write = m.create(type::object_privilege, user, "");
    m.set_reference(write, "Object", table);
    m.set_int(write, "Privilege Type", 8);  // UPDATE
    m.commit();
    const std::string created = m.evaluate(table, "Create Script") + m.evaluate(user, "Create Script");
    m.begin_span();
    const std::string revoked = m.drop_of(write);
    m.begin_span();
    m.set_text(user, "Name", user_name + "_b");
    m.set_text(user, "Host", "127.0.0.1");
    m.end_span();
    const std::string renamed = m.alter_of(user);
    EXPECT_EQ(revoked, "REVOKE UPDATE ON TABLE NOTES FROM '" + user_name + "'@'localhost';\r\n");
    EXPECT_EQ(run(created + revoked + renamed + "SELECT host FROM mysql.user WHERE user LIKE '" + user_name +
                  "%';\n"
                  "SELECT grantee, privilege_type FROM information_schema.table_privileges WHERE grantee LIKE '%" +
                  user_name +
                  "%';\n"
                  "DROP USER '" +
                  user_name + "_b'@'127.0.0.1';\n"),
              "127.0.0.1\n'" + user_name + "_b'@'127.0.0.1'\tSELECT\n")
        << created << revoked << renamed;
}

TEST_F(MysqlEveryObject, ADatabaseChangesItsCharacterSetAndARenamedOneKeepsItsTablesAndRows) {
    QM_REQUIRE_SERVER(mysql_every_server(), "MariaDB");
    m.set_option("Generate Schema Names", true);
    opf::object* database = m.create(type::schema, nullptr, "qm_db_one");
    EXPECT_TRUE(m.set_reference(database, "Character Set", character_set("latin1")));
    opf::object* table = m.create(type::table, nullptr, "KEPT");
    m.set_reference(table, "Schema", database);
    m.column(table, "KEPT_ID", "INT");
    opf::object* trigger = m.create(type::trigger, table, "TR_KEPT");
    m.set_int(trigger, "Trigger Type", 1);  // BEFORE
    m.set_text(trigger, "Trigger Body Text", "SET NEW.KEPT_ID = NEW.KEPT_ID + 1");
    m.commit();
    const std::string created = m.evaluate(database, "Create Script") + m.evaluate(table, "Create Script");
    m.begin_span();
    EXPECT_TRUE(m.set_reference(database, "Character Set", character_set("utf8")));
    m.end_span();
    const std::string recoded = m.alter_of(database);
    EXPECT_EQ(recoded, "ALTER DATABASE qm_db_one CHARACTER SET utf8;\r\n");
    m.begin_span();
    m.set_text(database, "Name", "qm_db_two");
    m.end_span();
    const std::string renamed = m.alter_of(database);
    EXPECT_EQ(run(created + "INSERT INTO qm_db_one.KEPT VALUES (1), (2);\n" + recoded + renamed +
                  "INSERT INTO qm_db_two.KEPT VALUES (10);\n"
                  "SELECT default_character_set_name FROM information_schema.schemata WHERE schema_name = "
                  "'qm_db_two';\n"
                  "SELECT group_concat(KEPT_ID ORDER BY KEPT_ID) FROM qm_db_two.KEPT;\n"
                  "DROP DATABASE qm_db_one;\nDROP DATABASE qm_db_two;\n"),
              "utf8mb3\n2,3,11\n")
        << created << recoded << renamed;
}

TEST_F(MysqlEveryObject, AnAccountWithAPluginAnSslDemandAndTheGrantOptionAndAKeyPartitionedTable) {
    QM_REQUIRE_SERVER(mysql_every_server(), "MariaDB");
    opf::object* user = m.create(type::user, nullptr, user_name + "_ssl");
    m.set_text(user, "Host", "%");
    m.set_int(user, "Authorization Type", 6);  // Plugin
    m.set_text(user, "Auth Plugin", "mysql_native_password");
    m.set_text(user, "Auth String", "*2470C0C06DEE42FD1618BB99005ADCA2EC9D1E19");
    m.set_bool(user, "Require SSL", true);
    m.set_text(user, "Require Cipher", "EDH-RSA-DES-CBC3-SHA");
    m.set_text(user, "Require Issuer", "/CN=it's CA");
    m.set_int(user, "Max Connections Per Hour", 7);
    opf::object* table = m.create(type::table, nullptr, "KEYED");
    opf::object* keyed_id = m.column(table, "KEYED_ID", "INT");
    m.set_bool(keyed_id, "Not Null", true);
    m.set_int(table, "Partitioning Type", 4);  // KEY
    m.set_int(table, "Partition Quantity", 3);
    opf::object* key_column = m.create(type::partitioning_key_column, table, "KEYED_ID");
    m.set_reference(key_column, "Column", keyed_id);
    m.commit();
    const std::string script = m.evaluate(user, "Create Script") + m.evaluate(table, "Create Script");
    EXPECT_EQ(run(script +
                  "SELECT host, plugin, authentication_string, ssl_type, ssl_cipher, x509_issuer, max_connections FROM "
                  "mysql.user WHERE user = '" +
                  user_name +
                  "_ssl';\n"
                  "SELECT partition_method, partition_expression, count(*) FROM information_schema.partitions WHERE "
                  "table_name = 'KEYED' GROUP BY partition_method, partition_expression;\n"
                  "DROP USER '" +
                  user_name + "_ssl'@'%';\n"),
              "%\tmysql_native_password\t*2470C0C06DEE42FD1618BB99005ADCA2EC9D1E19\tSPECIFIED\tEDH-RSA-DES-CBC3-SHA\t/"
              "CN=it's CA\t7\n"
              "KEY\t`KEYED_ID`\t3\n")
        << script;
}

}  // namespace

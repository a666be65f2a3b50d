// The rename of a table in an alter script, through the command line on a
// saved model and its saved history: DB2 renames no table that is the parent
// or the child of a referential constraint, so each such constraint is
// dropped before the rename (under its names of before) and added again
// after it (under the new ones). Every statement is read by the independent
// DB2 grammar too.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db2_ddl_run.h"
#include "db2_parser_forms.h"
#include "db2_script_check.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/object.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

// CUSTOMER, and ORDERS whose relation refers to it; NOTES outside any relation.
struct db2_rename_model {
    explicit db2_rename_model(plugin_test::plugin_model& m) {
        for (const char* option : {"Create Tables", "Generate PK", "Generate FK", "Generate PK Constraint Name",
                                   "Generate FK Constraint Name", "Generate FK With Alter"})
            m.set_option(option, true);
        m.set_option("Generate Headers", false);
        opf::object* alter = m.create(type::schema_gen_option_set, nullptr, "Alter Options");
        m.set_bool(alter, "Is Alter Script Schema Generation", true);
        m.set_bool(alter, "Generate Headers", false);
        m.set_bool(m.root(), "Save Undo Stack", true);
        customer = m.create(type::table, nullptr, "CUSTOMER");
        opf::object* id = m.column(customer, "ID", "INTEGER");
        m.set_bool(id, "Not Null", true);
        m.key(customer, "PK_CUSTOMER", true, {id});
        orders = m.create(type::table, nullptr, "ORDERS");
        opf::object* order_id = m.column(orders, "ORDER_ID", "INTEGER");
        m.set_bool(order_id, "Not Null", true);
        m.key(orders, "PK_ORDERS", true, {order_id});
        relation = m.relation(orders, customer, "FK_ORDERS_CUSTOMER");
        notes = m.create(type::table, nullptr, "NOTES");
        m.column(notes, "NOTE", "VARCHAR");
        m.commit();
    }
    opf::object *customer, *orders, *relation, *notes;
};

struct db2_rename_case {
    const char* what;
    std::function<void(plugin_test::plugin_model&, db2_rename_model&)> change;
    const char* script;
    const char* warning;  // "" for none
};

const std::vector<db2_rename_case> db2_rename_cases = {
    {"the parent of a relation",
     [](plugin_test::plugin_model& m, db2_rename_model& f) { m.set_text(f.customer, "Name", "CLIENT"); },
     "ALTER TABLE ORDERS DROP FOREIGN KEY FK_ORDERS_CUSTOMER;\r\n"
     "RENAME TABLE CUSTOMER TO CLIENT;\r\n"
     "ALTER TABLE ORDERS RENAME COLUMN CUSTOMER_ID TO CLIENT_ID;\r\n"
     "ALTER TABLE ORDERS ADD\r\n\tCONSTRAINT FK_ORDERS_CUSTOMER FOREIGN KEY (CLIENT_ID)\r\n\t\tREFERENCES CLIENT "
     "(ID)\r\n;\r\n",
     ""},
    {"the parent of a relation, renamed itself",
     [](plugin_test::plugin_model& m, db2_rename_model& f) {
         m.set_text(f.relation, "Name", "FK_BOUGHT_BY");
         m.set_text(f.customer, "Name", "CLIENT");
     },
     "ALTER TABLE ORDERS DROP FOREIGN KEY FK_ORDERS_CUSTOMER;\r\n"
     "RENAME TABLE CUSTOMER TO CLIENT;\r\n"
     "ALTER TABLE ORDERS RENAME COLUMN CUSTOMER_ID TO CLIENT_ID;\r\n"
     "ALTER TABLE ORDERS ADD\r\n\tCONSTRAINT FK_BOUGHT_BY FOREIGN KEY (CLIENT_ID)\r\n\t\tREFERENCES CLIENT "
     "(ID)\r\n;\r\n",
     ""},
    {"the child of a relation",
     [](plugin_test::plugin_model& m, db2_rename_model& f) { m.set_text(f.orders, "Name", "SALES"); },
     "ALTER TABLE ORDERS DROP FOREIGN KEY FK_ORDERS_CUSTOMER;\r\n"
     "RENAME TABLE ORDERS TO SALES;\r\n"
     "ALTER TABLE SALES ADD\r\n\tCONSTRAINT FK_ORDERS_CUSTOMER FOREIGN KEY (CUSTOMER_ID)\r\n\t\tREFERENCES CUSTOMER "
     "(ID)\r\n;\r\n",
     ""},
    {"the child of a relation and the relation",
     [](plugin_test::plugin_model& m, db2_rename_model& f) {
         m.set_text(f.orders, "Name", "SALES");
         m.set_text(f.relation, "Name", "FK_SALES_CUSTOMER");
     },
     "ALTER TABLE ORDERS DROP FOREIGN KEY FK_ORDERS_CUSTOMER;\r\n"
     "RENAME TABLE ORDERS TO SALES;\r\n"
     "ALTER TABLE SALES ADD\r\n\tCONSTRAINT FK_SALES_CUSTOMER FOREIGN KEY (CUSTOMER_ID)\r\n\t\tREFERENCES CUSTOMER "
     "(ID)\r\n;\r\n",
     ""},
    {"both tables, the child's new name first",
     [](plugin_test::plugin_model& m, db2_rename_model& f) {
         m.set_text(f.customer, "Name", "CLIENT");
         m.set_text(f.orders, "Name", "BUYS");
     },
     "ALTER TABLE ORDERS DROP FOREIGN KEY FK_ORDERS_CUSTOMER;\r\n"
     "RENAME TABLE ORDERS TO BUYS;\r\n"
     "RENAME TABLE CUSTOMER TO CLIENT;\r\n"
     "ALTER TABLE BUYS RENAME COLUMN CUSTOMER_ID TO CLIENT_ID;\r\n"
     "ALTER TABLE BUYS ADD\r\n\tCONSTRAINT FK_ORDERS_CUSTOMER FOREIGN KEY (CLIENT_ID)\r\n\t\tREFERENCES CLIENT "
     "(ID)\r\n;\r\n",
     ""},
    // The child is renamed first whichever new name sorts first: its script
    // drops the foreign key that would keep the parent from its rename.
    {"both tables, the parent's new name first",
     [](plugin_test::plugin_model& m, db2_rename_model& f) {
         m.set_text(f.customer, "Name", "ACCOUNT");
         m.set_text(f.orders, "Name", "SALES");
     },
     "ALTER TABLE ORDERS DROP FOREIGN KEY FK_ORDERS_CUSTOMER;\r\n"
     "RENAME TABLE ORDERS TO SALES;\r\n"
     "RENAME TABLE CUSTOMER TO ACCOUNT;\r\n"
     "ALTER TABLE SALES RENAME COLUMN CUSTOMER_ID TO ACCOUNT_ID;\r\n"
     "ALTER TABLE SALES ADD\r\n\tCONSTRAINT FK_ORDERS_CUSTOMER FOREIGN KEY (ACCOUNT_ID)\r\n\t\tREFERENCES ACCOUNT "
     "(ID)\r\n;\r\n",
     ""},
    {"the parent of a relation, rebuilt for a column placed first",
     [](plugin_test::plugin_model& m, db2_rename_model& f) {
         m.set_text(f.customer, "Name", "CLIENT");
         opf::object* code = m.column(f.customer, "CODE", "INTEGER");
         EXPECT_TRUE(f.customer->set_child_order(code, 0));
     },
     // Once: the rebuild drops and adds the foreign key that refers to it.
     "ALTER TABLE ORDERS DROP FOREIGN KEY FK_ORDERS_CUSTOMER;\r\n"
     "ALTER TABLE CUSTOMER DROP CONSTRAINT PK_CUSTOMER;\r\n"
     "RENAME TABLE CUSTOMER TO QM_TEMP_CLIENT;\r\n"
     "CREATE TABLE CLIENT\r\n(\r\n\tCODE INTEGER,\r\n\tID INTEGER NOT NULL,\r\n"
     "\tCONSTRAINT PK_CUSTOMER PRIMARY KEY (ID)\r\n);\r\n"
     "INSERT INTO CLIENT (ID)\r\nSELECT ID\r\nFROM QM_TEMP_CLIENT;\r\n"
     "ALTER TABLE ORDERS RENAME COLUMN CUSTOMER_ID TO CLIENT_ID;\r\n"
     "ALTER TABLE ORDERS ADD\r\n\tCONSTRAINT FK_ORDERS_CUSTOMER FOREIGN KEY (CLIENT_ID)\r\n\t\tREFERENCES CLIENT "
     "(ID)\r\n;\r\n"
     "DROP TABLE QM_TEMP_CLIENT;\r\n",
     ""},
    {"a table outside any relation",
     [](plugin_test::plugin_model& m, db2_rename_model& f) { m.set_text(f.notes, "Name", "REMARKS"); },
     "RENAME TABLE NOTES TO REMARKS;\r\n", ""},
};

TEST(Db2RenameTable, ItsReferentialConstraintsAreDroppedBeforeAndAddedAfter) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qm_db2_rename_" + std::to_string(::getpid()));
    for (const db2_rename_case& c : db2_rename_cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        plugin_test::plugin_model m(252, QM_PLUGIN_FOLDER);
        db2_rename_model first(m);
        c.change(m, first);
        m.commit();
        const std::string model = (folder / "renamed.nbx").string();
        std::string reason;
        ASSERT_TRUE(nbx::NBXModel::saveFile(&m.model(), model, false, false, &reason)) << reason;
        const db2_check::ddl_run run = db2_check::run_ddl(model + " --alter --last 1 --option-set 'Alter Options'",
                                                          (folder / "errors.txt").string());
        EXPECT_EQ(run.status, 0) << c.what << "\n" << run.err;
        EXPECT_EQ(run.out, c.script) << c.what;
        std::string faults;
        const std::vector<std::string> statements = db2_check::db2_statements_for_grammar(run.out, faults);
        EXPECT_EQ(faults + db2_check::db2_script_faults(run.out), "") << c.what << "\n" << run.out;
        const plugin_test::parser_answer answer = plugin_test::parse_independently(statements, "db2");
        QM_REQUIRE_INDEPENDENT_PARSER(answer);
        EXPECT_EQ(plugin_test::unexplained_refusals(answer, db2_check::db2_unknown_forms()), std::vector<std::string>{})
            << c.what;
        if (c.warning[0] == '\0') {
            EXPECT_EQ(run.err.find("DB2 renames no table"), std::string::npos) << c.what << "\n" << run.err;
        } else {
            EXPECT_NE(run.err.find(c.warning), std::string::npos) << c.what << "\n" << run.err;
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

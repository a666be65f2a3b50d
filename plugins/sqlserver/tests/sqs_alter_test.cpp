// Alter scripts of the SQL Server front end over the same thirty-odd kinds of
// change as the server-backed families, each made on the model of every
// object and generated whole by the shared generator with this front end's
// rules: the texts are golden, every batch is whole, and no script drops what
// it must keep (a table's rows, a sequence's value).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dbf/sg_context_impl.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "sqs_full_model.h"
#include "sqs_golden.h"
#include "sqs_structure.h"

namespace {

namespace type = nbx::meta_type;
using sqs_model = plugin_test::plugin_model;

struct sqs_alter_case {
    const char* what;
    std::function<void(sqs_model&, sqs_full_model&)> change;
    // A text the script must hold, and one it must not.
    const char* holds;
    const char* lacks;
};

bool sqs_delete(opf::object* o) { return opf::framework::instance().delete_object(o); }

const std::vector<sqs_alter_case> sqs_alter_cases = {
    {"rename a table", [](sqs_model& m, sqs_full_model& f) { m.set_text(f.customer, "Name", "CLIENT"); },
     "EXEC sp_rename N'[sales].[CUSTOMER]', N'CLIENT'", nullptr},
    {"rename a column", [](sqs_model& m, sqs_full_model& f) { m.set_text(f.name, "Name", "FULL_NAME"); },
     "EXEC sp_rename N'[sales].[CUSTOMER].[NAME]', N'FULL_NAME', N'COLUMN'", "DROP"},
    {"lengthen a column", [](sqs_model& m, sqs_full_model& f) { m.set_int(f.city, "Datatype Length", 80); },
     "ALTER COLUMN [CITY] varchar(80) NOT NULL", nullptr},
    {"change a datatype", [](sqs_model& m, sqs_full_model& f) { m.set_type(f.placed, "datetime2"); },
     "ALTER COLUMN [PLACED] datetime2 NULL", nullptr},
    {"make a column NOT NULL", [](sqs_model& m, sqs_full_model& f) { m.set_bool(f.placed, "Not Null", true); },
     "ALTER COLUMN [PLACED] date NOT NULL", nullptr},
    {"let a column be NULL", [](sqs_model& m, sqs_full_model& f) { m.set_bool(f.city, "Not Null", false); },
     "ALTER COLUMN [CITY] varchar(20) NULL", nullptr},
    {"change a default", [](sqs_model& m, sqs_full_model& f) { m.set_text(f.city, "Default Expression", "'York'"); },
     "ADD DEFAULT 'York' FOR [CITY]", nullptr},
    {"drop a default", [](sqs_model& m, sqs_full_model& f) { m.set_text(f.city, "Default Expression", ""); },
     "QUOTENAME(@default_name)", "ADD DEFAULT"},
    {"add a column",
     [](sqs_model& m, sqs_full_model& f) {
         opf::object* phone = m.column(f.customer, "PHONE", "varchar");
         m.set_int(phone, "Datatype Length", 30);
         m.set_text(phone, "Comment", "a number's text");
     },
     "ALTER TABLE [sales].[CUSTOMER] ADD [PHONE] varchar(30) NULL", nullptr},
    {"drop a column", [](sqs_model&, sqs_full_model& f) { EXPECT_TRUE(sqs_delete(f.city)); }, "DROP COLUMN [CITY]",
     nullptr},
    {"rename a primary key", [](sqs_model& m, sqs_full_model& f) { m.set_text(f.pk, "Name", "PK_CLIENT"); },
     "EXEC sp_rename N'[sales].[PK_CUSTOMER]', N'PK_CLIENT', N'OBJECT'", "DROP"},
    {"change a unique key's columns", [](sqs_model& m, sqs_full_model& f) { m.add_reference(f.uk, "Columns", f.city); },
     "UNIQUE ([NAME], [CITY])", nullptr},
    {"add a unique key",
     [](sqs_model& m, sqs_full_model& f) { m.key(f.orders, "UK_ORDERS_PLACED", false, {f.placed}); },
     "CONSTRAINT [UK_ORDERS_PLACED] UNIQUE ([PLACED])", nullptr},
    {"drop a unique key", [](sqs_model&, sqs_full_model& f) { EXPECT_TRUE(sqs_delete(f.uk)); },
     "DROP CONSTRAINT [UK_CUSTOMER_NAME]", nullptr},
    {"add an index",
     [](sqs_model& m, sqs_full_model& f) {
         opf::object* index = m.create(type::index, f.customer, "IX_CITY");
         opf::object* member = m.create(type::index_member, index, "");
         m.set_reference(member, "Column", f.city);
     },
     "CREATE INDEX [IX_CITY] ON [sales].[CUSTOMER]", nullptr},
    {"drop an index", [](sqs_model&, sqs_full_model& f) { EXPECT_TRUE(sqs_delete(f.index)); },
     "DROP INDEX [IX_PLACED] ON [sales].[ORDERS]", nullptr},
    {"rename an index", [](sqs_model& m, sqs_full_model& f) { m.set_text(f.index, "Name", "IX_ORDERS_PLACED"); },
     "EXEC sp_rename N'[sales].[ORDERS].[IX_PLACED]', N'IX_ORDERS_PLACED', N'INDEX'", "DROP"},
    {"make an index unique", [](sqs_model& m, sqs_full_model& f) { m.set_bool(f.index, "Unique", true); },
     "CREATE UNIQUE INDEX [IX_PLACED]", nullptr},
    {"change a relation's delete rule",
     [](sqs_model& m, sqs_full_model& f) { m.set_int(f.relation, "Delete Rule", 2); }, "ON DELETE CASCADE", nullptr},
    {"rename a relation", [](sqs_model& m, sqs_full_model& f) { m.set_text(f.relation, "Name", "FK_ORDER_PLACED_BY"); },
     "DROP CONSTRAINT [FK_ORDERS_CUSTOMER]", nullptr},
    {"disable a relation", [](sqs_model& m, sqs_full_model& f) { m.set_bool(f.relation, "Enabled", false); },
     "NOCHECK CONSTRAINT [FK_ORDERS_CUSTOMER]", nullptr},
    {"drop a relation", [](sqs_model&, sqs_full_model& f) { EXPECT_TRUE(sqs_delete(f.relation)); },
     "DROP CONSTRAINT [FK_ORDERS_CUSTOMER]", nullptr},
    {"add a check",
     [](sqs_model& m, sqs_full_model& f) {
         opf::object* check = m.create(type::table_check_constraint, f.orders, "CK_ORDER");
         m.set_text(check, "Search Condition", "ORDER_ID > 0");
     },
     "ADD CONSTRAINT [CK_ORDER] CHECK (ORDER_ID > 0)", nullptr},
    {"rename a check", [](sqs_model& m, sqs_full_model& f) { m.set_text(f.check, "Name", "CK_NAME_GIVEN"); },
     "CONSTRAINT [CK_NAME_GIVEN] CHECK", nullptr},
    {"change a check's condition",
     [](sqs_model& m, sqs_full_model& f) { m.set_text(f.order_check, "Search Condition", "TOTAL > 0"); },
     "CHECK (TOTAL > 0)", nullptr},
    {"disable a check", [](sqs_model& m, sqs_full_model& f) { m.set_bool(f.order_check, "Enabled", false); },
     "NOCHECK CONSTRAINT [CK_ORDERS_TOTAL]", "ADD CONSTRAINT"},
    {"drop a check", [](sqs_model&, sqs_full_model& f) { EXPECT_TRUE(sqs_delete(f.check)); },
     "DROP CONSTRAINT [CK_NAME]", nullptr},
    {"comment a table and a column",
     [](sqs_model& m, sqs_full_model& f) {
         m.set_text(f.customer, "Comment", "who 'pays'");
         m.set_text(f.name, "Comment", "given");
     },
     "sp_updateextendedproperty @name = N'MS_Description', @value = N'who ''pays'''", nullptr},
    {"rename and retype a column at once",
     [](sqs_model& m, sqs_full_model& f) {
         m.set_text(f.placed, "Name", "PLACED_AT");
         m.set_type(f.placed, "datetime2");
     },
     "ALTER COLUMN [PLACED_AT] datetime2 NULL", nullptr},
    {"retype a column a key holds", [](sqs_model& m, sqs_full_model& f) { m.set_type(f.id, "bigint"); },
     "ALTER COLUMN [ID] bigint NOT NULL", nullptr},
    {"rebuild a table for its identity, keeping its rows",
     [](sqs_model& m, sqs_full_model& f) { m.set_bool(f.order_id, "Auto Increment", false); },
     "SELECT [ORDER_ID], [PLACED], [CUSTOMER_ID], [TOTAL]", nullptr},
    {"rename a sequence", [](sqs_model& m, sqs_full_model& f) { m.set_text(f.numbers, "Name", "ORDER_NUMBER"); },
     "EXEC sp_rename N'[sales].[ORDER_NUMBERS]', N'ORDER_NUMBER', N'OBJECT'", "CREATE SEQUENCE"},
    {"step a sequence differently",
     [](sqs_model& m, sqs_full_model& f) { m.set_from_text(f.numbers, "Increment", "5"); },
     "ALTER SEQUENCE [sales].[ORDER_NUMBERS]", "CREATE SEQUENCE"},
    {"rename a view", [](sqs_model& m, sqs_full_model& f) { m.set_text(f.names, "Name", "CLIENT_NAMES"); },
     "DROP VIEW [sales].[CUSTOMER_NAMES]", nullptr},
    {"drop a view", [](sqs_model&, sqs_full_model& f) { EXPECT_TRUE(sqs_delete(f.names)); },
     "DROP VIEW [sales].[CUSTOMER_NAMES]", nullptr},
    {"change a procedure", [](sqs_model& m, sqs_full_model& f) { m.set_text(f.procedure, "Text", "SELECT 1;"); },
     "DROP PROCEDURE [sales].[COUNT_ORDERS]", nullptr},
};

std::string sqs_alter_script(sqs_model& m) {
    dbf::sg_context_impl context(&m.model(), m.summary(), true);
    context.set_option_set(m.options());
    std::string altered;
    EXPECT_TRUE(nbx::NBXModel::generateAlterScript(&m.model(), context, altered));
    return altered;
}

std::string sqs_alter_of(const sqs_alter_case& c) {
    plugin_test::plugin_model m(351, QM_PLUGIN_FOLDER);
    sqs_full_model full(m);
    m.begin_span();
    c.change(m, full);
    m.end_span();
    return sqs_alter_script(m);
}

class SqsAlter : public ::testing::TestWithParam<sqs_alter_case> {};

TEST_P(SqsAlter, TheScriptIsWholeAndKeepsWhatItMust) {
    const sqs_alter_case& c = GetParam();
    const std::string alter = sqs_alter_of(c);
    EXPECT_NE(alter.find(c.holds), std::string::npos) << c.what << "\n" << alter;
    if (c.lacks != nullptr) {
        EXPECT_EQ(alter.find(c.lacks), std::string::npos) << c.what << "\n" << alter;
    }
    for (const sqs_test::sqs_batch_problem& problem : sqs_test::sqs_script_problems(alter, true))
        ADD_FAILURE() << c.what << ": " << problem.what << ":\n" << problem.batch;
}

INSTANTIATE_TEST_SUITE_P(Changes, SqsAlter, ::testing::ValuesIn(sqs_alter_cases));

TEST(SqsAlterGolden, TheScriptsOfTheChangesAreTheirGoldenTexts) {
    std::string all;
    for (const sqs_alter_case& c : sqs_alter_cases) all += std::string("-- ") + c.what + "\r\n" + sqs_alter_of(c);
    sqs_test::expect_golden("full_model_alter.sql", all);
}

}  // namespace

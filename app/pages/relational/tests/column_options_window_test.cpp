// The database options of the column page in the real window: DB2's
// identity box and its rows, For Bit Data and For ... Data, hidden columns
// and LOB storage; SQL Server's seed and increment, collation, PERSISTED
// and system-time columns, the masking function, the bound rule and an xml
// column's content and schema collection; DB2's security label a column is
// secured with, DB2 for z/OS's field procedure and security label column;
// MySQL's character set and collation. Each edit
// is made as the user makes it, read back by qm-script from the saved file,
// and the create script the program writes is run on the MariaDB server or
// read by the family's independent parser.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <regex>

#include "db2_parser_forms.h"
#include "framework/binding/hyperlink.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/value_read.h"
#include "option_page_fixture.h"
#include "relational_servers.h"
#include "require_server.h"
#include "sql_parser_check.h"

namespace qm::pages {
namespace {

using testing::Leave;

constexpr std::uint32_t kOptionsColumnType = 7;
constexpr std::uint32_t kSqlServer2014 = 348;

class ColumnOptionsTest : public testing::OptionPageTest {
protected:
    // The Column page of the column of the table (ORDERS), alone selected.
    CnubixPropPage* columnPage(const QString& name, const QString& table = "ORDERS") {
        return pageAt({"Tables", table, "Columns", name}, "Column");
    }
    opf::object* column(const std::string& name, const std::string& table = "ORDERS") const {
        opf::object* t = tableNamed(table);
        return t != nullptr ? opf::child_by_name(t, name, kOptionsColumnType) : nullptr;
    }
    QStringList saveAndReadBack(const QString& model, const char* columnName, const QStringList& properties,
                                const char* table = "ORDERS") {
        return OptionPageTest::saveAndReadBack(model, table, columnName, properties);
    }
};

// The statements the DB2 grammar refuses that no known form explains. The
// grammar knows no column clause that these cases write (each is checked by
// its text in the case): they are taken out of the statements it reads.
std::vector<std::string> db2Refusals(const std::string& sql) {
    std::string faults;
    std::vector<std::string> statements = db2_check::db2_statements_for_grammar(sql, faults);
    static const std::regex unknownClauses(
        " (FOR (BIT|SBCS|MIXED) DATA|GENERATED (ALWAYS|BY DEFAULT) FOR EACH ROW ON UPDATE AS ROW CHANGE TIMESTAMP|"
        "IMPLICITLY HIDDEN|COMPRESS SYSTEM DEFAULT|SECURED WITH [A-Za-z0-9_\"]+|FIELDPROC [A-Za-z0-9_\"]+|AS SECURITY LABEL)");
    for (std::string& statement : statements) statement = std::regex_replace(statement, unknownClauses, "");
    EXPECT_EQ(faults, "") << sql;
    const plugin_test::parser_answer answer = plugin_test::parse_independently(statements, "db2");
    if (!answer.ran) {
        if (std::getenv("CI") != nullptr) ADD_FAILURE() << "no independent SQL parser: " << answer.why_not;
        return {};
    }
    return plugin_test::unexplained_refusals(answer, db2_check::db2_unknown_forms());
}

// The Template and Type labels are links: Ctrl+click on Template makes a
// column template that the column inherits from, a plain click on Type goes
// to the column's datatype.
TEST_F(ColumnOptionsTest, TheTemplateAndTypeLabelsAreLinksThatMakeAndShowTheirObjects) {
    const QString model = examplePath("orders-postgresql.nbx");
    start({model});
    CnubixPropPage* p = columnPage("ORDERED_ON");
    ASSERT_NE(p, nullptr);
    opf::object* c = column("ORDERED_ON");
    ASSERT_NE(c, nullptr);
    // The model's default column template, or none.
    opf::object* before = nbx::NBXObject::inheritsFromFirst(c);
    QWidget* templateLink = p->control(1317);
    ASSERT_NE(CnubixHyperlink::attachTo(templateLink), nullptr) << "the Template label is a link";
    QTest::mouseClick(templateLink, Qt::LeftButton, Qt::ControlModifier, QPoint(4, templateLink->height() / 2));
    QApplication::processEvents();
    opf::object* made = nbx::NBXObject::inheritsFromFirst(c);
    ASSERT_NE(made, nullptr) << "the column inherits from the template made";
    EXPECT_NE(made, before);
    EXPECT_EQ(made->type(), 15U) << "a column template";
    EXPECT_EQ(made->owner(), currentModel()->as_object());
    testing::undoStep(*currentModel());
    EXPECT_EQ(nbx::NBXObject::inheritsFromFirst(c), before) << "one step, undone";

    p = columnPage("ORDERED_ON");
    ASSERT_NE(p, nullptr);
    opf::object* datatype = opf::value_of<opf::object*>(*c, 236, nullptr);
    ASSERT_NE(datatype, nullptr);
    CnubixHyperlink* typeLink = CnubixHyperlink::attachTo(p->control(1171));
    ASSERT_NE(typeLink, nullptr) << "the Type label is a link";
    EXPECT_EQ(typeLink->targetObject(), datatype);
    QTest::mouseClick(p->control(1171), Qt::LeftButton, {}, QPoint(4, p->control(1171)->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(selectedName(), opf::object_name(datatype)) << "the click goes to the datatype";
}

// DB2's identity column made on the page: the box shows while the column is
// an identity column, each radio pair and edit stores its setting, Minvalue
// only enables its edit, No Cache stores 0 and Cache takes the default again.
TEST_F(ColumnOptionsTest, Db2IdentityRowsStoreEachSettingAndTheScriptWritesThem) {
    const QString model = examplePath("orders-db2.nbx");
    start({model});
    CnubixPropPage* p = columnPage("ORDER_ID");
    ASSERT_NE(p, nullptr);
    opf::object* id = column("ORDER_ID");
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(shown(p, 1116));
    EXPECT_FALSE(shown(p, 1640)) << "no identity box before the column is an identity column";
    press(p, 1116);
    EXPECT_EQ(text(id, 599), "True");
    ASSERT_TRUE(shown(p, 1640));
    EXPECT_TRUE(at<QRadioButton>(p, 1665)->isChecked()) << "Always, the default";
    press(p, 1232);
    EXPECT_EQ(text(id, 859), "True");
    EXPECT_FALSE(at<QRadioButton>(p, 1665)->isChecked());
    type(p, 1543, "100", Leave::tab);
    EXPECT_EQ(text(id, 687), "100");
    type(p, 1544, "5", Leave::click);
    EXPECT_EQ(text(id, 680), "5");

    // Minvalue: the edit opens with the button, its value with the edit.
    EXPECT_TRUE(at<QRadioButton>(p, 1152)->isChecked());
    EXPECT_FALSE(at<QLineEdit>(p, 1254)->isEnabled());
    press(p, 1227);
    EXPECT_FALSE(id->has_local_property(860)) << "the button alone stores nothing";
    EXPECT_TRUE(at<QLineEdit>(p, 1254)->isEnabled());
    type(p, 1254, "10", Leave::returnKey);
    EXPECT_EQ(text(id, 860), "10");
    press(p, 1152);
    EXPECT_FALSE(id->has_local_property(860));
    EXPECT_EQ(at<QLineEdit>(p, 1254)->text(), "");
    EXPECT_FALSE(at<QLineEdit>(p, 1254)->isEnabled());
    press(p, 1649);
    type(p, 1650, "1000000", Leave::shiftTab);
    EXPECT_EQ(text(id, 861), "1000000");
    press(p, 1229);
    EXPECT_EQ(text(id, 862), "True");

    // No Cache is 0, shown by its button and not as a size.
    press(p, 1652);
    EXPECT_EQ(text(id, 863), "0");
    EXPECT_EQ(at<QLineEdit>(p, 1256)->text(), "");
    EXPECT_FALSE(at<QLineEdit>(p, 1256)->isEnabled());
    press(p, 1230);
    EXPECT_FALSE(id->has_local_property(863));
    type(p, 1256, "50", Leave::tab);
    EXPECT_EQ(text(id, 863), "50");
    EXPECT_TRUE(at<QRadioButton>(p, 1230)->isChecked());
    press(p, 1231);
    EXPECT_EQ(text(id, 864), "True");
    const std::string step = lastUndoName();
    testing::undoStep(*currentModel());
    EXPECT_EQ(text(id, 864), "False") << step;
    EXPECT_TRUE(at<QRadioButton>(p, 1156)->isChecked()) << "the page follows the undo";
    testing::redoStep(*currentModel());
    EXPECT_TRUE(at<QRadioButton>(p, 1231)->isChecked());
    screenshot("column-db2-identity");

    const QStringList read = saveAndReadBack(model, "ORDER_ID",
                                             {"Auto Increment", "Generated By Default", "Identity Seed",
                                              "Identity Increment", "Identity Max Value", "Cycle Identity Values",
                                              "Cache Identity Values", "Order Identity Values"});
    EXPECT_EQ(read, (QStringList{"Auto Increment=True", "Generated By Default=True", "Identity Seed=100",
                                 "Identity Increment=5", "Identity Max Value=1000000", "Cycle Identity Values=True",
                                 "Cache Identity Values=50", "Order Identity Values=True"}));
    std::string sql;
    relational_servers::writeCreateScript(model, tempPath("orders.sql"), sql);
    if (HasFatalFailure()) return;
    EXPECT_NE(sql.find("GENERATED BY DEFAULT AS IDENTITY (START WITH 100, INCREMENT BY 5, MAXVALUE 1000000, CYCLE, "
                       "CACHE 50, ORDER)"),
              std::string::npos)
        << sql;
    EXPECT_EQ(db2Refusals(sql), std::vector<std::string>{}) << sql;
}

// DB2's row change timestamp, hidden columns, For Bit Data and compressed
// system defaults: a timestamp column becomes the row change timestamp,
// which alone may be implicitly hidden and generated by default; For Bit
// Data stores For Data 3 and goes with its box; the script says so.
TEST_F(ColumnOptionsTest, Db2RowChangeTimestampForBitDataAndCompressionReachTheScript) {
    const QString model = examplePath("orders-db2.nbx");
    start({model});
    CnubixPropPage* p = columnPage("ORDERED_ON");
    ASSERT_NE(p, nullptr);
    opf::object* c = column("ORDERED_ON");
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(shown(p, 1646)) << "a date has no For Data";
    choose(p, 1042, "TIMESTAMP");
    ASSERT_TRUE(shown(p, 1601));
    EXPECT_FALSE(shown(p, 1217)) << "only a row change timestamp is implicitly hidden";
    press(p, 1601);
    EXPECT_EQ(text(c, 854), "True");
    ASSERT_TRUE(shown(p, 1217));
    EXPECT_TRUE(at<QRadioButton>(p, 1216)->isChecked());
    press(p, 1217);
    EXPECT_EQ(text(c, 855), "True");
    EXPECT_FALSE(at<QRadioButton>(p, 1216)->isChecked());
    ASSERT_TRUE(shown(p, 1232)) << "a row change timestamp is generated always or by default";
    press(p, 1232);
    EXPECT_EQ(text(c, 859), "True");
    EXPECT_FALSE(shown(p, 1640)) << "no identity box for a timestamp";
    screenshot("column-db2-row-change-timestamp");

    p = columnPage("NAME", "CUSTOMER");
    ASSERT_NE(p, nullptr);
    opf::object* name = column("NAME", "CUSTOMER");
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(shown(p, 1646)) << "a character column has For Bit Data";
    press(p, 1646);
    EXPECT_EQ(text(name, 853), "BIT");
    EXPECT_TRUE(at<QCheckBox>(p, 1646)->isChecked());
    press(p, 1646);
    EXPECT_FALSE(name->has_local_property(853)) << "unchecked: no For Data";
    press(p, 1646);
    ASSERT_TRUE(shown(p, 1348));
    press(p, 1348);
    EXPECT_EQ(text(name, 975), "True");
    EXPECT_EQ(lastUndoName(), "Change Column Compress System Default");
    EXPECT_FALSE(shown(p, 1657)) << "logging and compaction belong to large objects";
    screenshot("column-db2-options");

    EXPECT_EQ(saveAndReadBack(model, "NAME", {"For Data", "Compress System Default"}, "CUSTOMER"),
              (QStringList{"For Data=BIT", "Compress System Default=True"}));
    EXPECT_EQ(saveAndReadBack(model, "ORDERED_ON", {"Row Change Timestamp", "Implicitly Hidden", "Generated By Default"}),
              (QStringList{"Row Change Timestamp=True", "Implicitly Hidden=True", "Generated By Default=True"}));
    std::string sql;
    relational_servers::writeCreateScript(model, tempPath("orders.sql"), sql);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(std::regex_search(sql, std::regex("NAME\\s+VARCHAR\\(80\\) FOR BIT DATA.*COMPRESS SYSTEM DEFAULT")))
        << sql;
    EXPECT_TRUE(std::regex_search(
        sql, std::regex("ORDERED_ON\\s+TIMESTAMP.*GENERATED BY DEFAULT FOR EACH ROW ON UPDATE AS ROW CHANGE "
                        "TIMESTAMP IMPLICITLY HIDDEN")))
        << sql;
    EXPECT_EQ(db2Refusals(sql), std::vector<std::string>{}) << sql;
}

// DB2 for z/OS: For ... Data by its combo, the empty item removes it; the
// identity box is DB2's.
TEST_F(ColumnOptionsTest, Db2ZosForDataIsChosenInItsCombo) {
    const QString model = examplePath("orders-db2zos.nbx");
    start({model});
    CnubixPropPage* p = columnPage("ORDERED_ON");
    ASSERT_NE(p, nullptr);
    opf::object* c = column("ORDERED_ON");
    ASSERT_NE(c, nullptr);
    choose(p, 1042, "VARCHAR");
    type(p, 1044, "40", Leave::returnKey);
    ASSERT_TRUE(shown(p, 1760));
    EXPECT_TRUE(shown(p, 1761) && shown(p, 1762)) << "For: ... Data";
    EXPECT_EQ(at<QComboBox>(p, 1760)->currentText(), "");
    choose(p, 1760, "MIXED");
    EXPECT_EQ(text(c, 853), "MIXED");
    choose(p, 1760, "");
    EXPECT_FALSE(c->has_local_property(853));
    choose(p, 1760, "SBCS");
    screenshot("column-db2zos-for-data");
    EXPECT_EQ(saveAndReadBack(model, "ORDERED_ON", {"For Data"}), (QStringList{"For Data=SBCS"}));
    std::string sql;
    relational_servers::writeCreateScript(model, tempPath("orders.sql"), sql);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(std::regex_search(sql, std::regex("ORDERED_ON\\s+VARCHAR\\(40\\) FOR SBCS DATA"))) << sql;
    EXPECT_EQ(db2Refusals(sql), std::vector<std::string>{}) << sql;
}

// SQL Server: seed and increment beside Identity, the collation typed (an
// emptied one removes it), PERSISTED once the column is computed.
TEST_F(ColumnOptionsTest, SqlServerSeedIncrementCollationAndPersistedReachTheScript) {
    const QString model = examplePath("orders-sqlserver.nbx");
    start({model});
    CnubixPropPage* p = columnPage("ORDER_ID");
    ASSERT_NE(p, nullptr);
    opf::object* id = column("ORDER_ID");
    ASSERT_NE(id, nullptr);
    EXPECT_FALSE(shown(p, 1543)) << "no seed before the column is an identity column";
    press(p, 1116);
    ASSERT_TRUE(shown(p, 1543));
    ASSERT_TRUE(shown(p, 1544));
    type(p, 1543, "10", Leave::tab);
    type(p, 1544, "2", Leave::returnKey);
    EXPECT_EQ(text(id, 687), "10");
    EXPECT_EQ(text(id, 680), "2");

    p = columnPage("ORDERED_ON");
    ASSERT_NE(p, nullptr);
    opf::object* c = column("ORDERED_ON");
    ASSERT_NE(c, nullptr);
    choose(p, 1042, "varchar");
    type(p, 1044, "40", Leave::tab);
    ASSERT_TRUE(shown(p, 1584));
    type(p, 1584, "Latin1_General_CI_AS", Leave::click);
    EXPECT_EQ(text(c, 686), "Latin1_General_CI_AS");
    type(p, 1584, "", Leave::tab);
    EXPECT_FALSE(c->has_local_property(686)) << "an emptied collation is removed";
    type(p, 1584, "Latin1_General_BIN", Leave::shiftTab);
    EXPECT_FALSE(shown(p, 1128)) << "PERSISTED belongs to computed columns";
    screenshot("column-sqlserver-options");

    const QStringList read = saveAndReadBack(model, "ORDER_ID", {"Identity Seed", "Identity Increment"});
    EXPECT_EQ(read, (QStringList{"Identity Seed=10", "Identity Increment=2"}));
    std::string sql;
    relational_servers::writeCreateScript(model, tempPath("orders.sql"), sql);
    if (HasFatalFailure()) return;
    EXPECT_NE(sql.find("ORDER_ID int NOT NULL IDENTITY(10, 2)"), std::string::npos) << sql;
    EXPECT_NE(sql.find("COLLATE Latin1_General_BIN"), std::string::npos) << sql;
    const plugin_test::parser_answer answer =
        plugin_test::parse_independently(plugin_test::statements_between_lines(sql, "GO"), "mssql");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    EXPECT_EQ(answer.refused, std::vector<std::string>{}) << sql;
}

// A computed SQL Server column is persisted by its box beside Computed.
TEST_F(ColumnOptionsTest, SqlServerPersistedShowsWithAComputedColumn) {
    start({examplePath("orders-sqlserver.nbx")});
    CnubixPropPage* p = columnPage("ORDERED_ON");
    ASSERT_NE(p, nullptr);
    opf::object* c = column("ORDERED_ON");
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(shown(p, 1128));
    press(p, 1119);
    ASSERT_TRUE(shown(p, 1128)) << "a computed column may be persisted";
    press(p, 1128);
    EXPECT_EQ(text(c, 710), "True");
    testing::undoStep(*currentModel());
    EXPECT_EQ(at<QCheckBox>(p, 1128)->checkState(), Qt::Unchecked) << "the page follows the undo";
}

// SQL Server: a column of a system-versioned table is made the start or
// the end of the table's period by its box; once it is one, the box still
// shows it, no more to be changed, and the other goes; the script says which
// end the column is.
TEST_F(ColumnOptionsTest, SqlServerRowStartAndEndMarkTheColumnsPeriodEnd) {
    const QString model = examplePath("orders-sqlserver.nbx");
    start({model});
    // The table keeps its rows' history: its columns may be a period's ends.
    CnubixPropPage* p = pageAt({"Tables", "ORDERS"}, "Table");
    ASSERT_NE(p, nullptr);
    press(p, 1603);
    ASSERT_TRUE(opf::value_of<bool>(*tableNamed("ORDERS"), 1385));
    p = columnPage("ORDERED_ON");
    ASSERT_NE(p, nullptr);
    opf::object* c = column("ORDERED_ON");
    ASSERT_NE(c, nullptr);
    choose(p, 1042, "datetime2");
    ASSERT_TRUE(shown(p, 1121));
    ASSERT_TRUE(shown(p, 1122));
    press(p, 1121);
    EXPECT_EQ(opf::value_of<std::int16_t>(*c, 1390), 1);
    EXPECT_TRUE(shown(p, 1121));
    EXPECT_TRUE(at<QCheckBox>(p, 1121)->isChecked());
    EXPECT_FALSE(at<QCheckBox>(p, 1121)->isEnabled()) << "the period's start stays so";
    EXPECT_FALSE(shown(p, 1122)) << "one end at a time";
    testing::undoStep(*currentModel());
    EXPECT_FALSE(c->has_local_property(1390));
    ASSERT_TRUE(shown(p, 1122)) << "the page follows the undo";
    EXPECT_FALSE(at<QCheckBox>(p, 1121)->isChecked());
    press(p, 1122);
    EXPECT_EQ(opf::value_of<std::int16_t>(*c, 1390), 2);
    EXPECT_TRUE(at<QCheckBox>(p, 1122)->isChecked());
    screenshot("column-sqlserver-period");
    std::string sql;
    EXPECT_TRUE(frame().commands().run(shell::command::fileSave));
    relational_servers::writeCreateScript(model, tempPath("orders.sql"), sql);
    if (HasFatalFailure()) return;
    EXPECT_NE(sql.find("GENERATED ALWAYS AS ROW END"), std::string::npos) << sql;
}

// SQL Server: the function that masks the column's values is typed (an
// emptied one is removed); Ctrl+click on the Rule link makes a rule the
// column is bound to, which the combo then offers beside "<None>"; the
// script creates the rule, binds it and masks the column.
TEST_F(ColumnOptionsTest, SqlServerMaskFunctionAndRuleReachTheScript) {
    const QString model = examplePath("orders-sqlserver.nbx");
    start({model});
    CnubixPropPage* p = columnPage("NAME", "CUSTOMER");
    ASSERT_NE(p, nullptr);
    opf::object* c = column("NAME", "CUSTOMER");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(shown(p, 1585));
    EXPECT_TRUE(shown(p, 1176)) << "its label";
    EXPECT_FALSE(shown(p, 2482)) << "a varchar holds no xml";
    type(p, 1585, "default()", Leave::tab);
    EXPECT_EQ(text(c, 1399), "default()");
    EXPECT_EQ(lastUndoName(), "Change Column Mask Function");
    type(p, 1585, "", Leave::click);
    EXPECT_FALSE(c->has_local_property(1399)) << "an emptied mask function is removed";
    type(p, 1585, "email()", Leave::returnKey);
    EXPECT_EQ(text(c, 1399), "email()");

    ASSERT_TRUE(shown(p, 1015));
    auto* rules = at<QComboBox>(p, 1015);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->count(), 1) << "no rule yet: <None> alone";
    QWidget* link = p->control(1009);
    ASSERT_NE(CnubixHyperlink::attachTo(link), nullptr) << "the Rule label is a link";
    QTest::mouseClick(link, Qt::LeftButton, Qt::ControlModifier, QPoint(4, link->height() / 2));
    QApplication::processEvents();
    opf::object* rule = opf::value_of<opf::object*>(*c, 202, nullptr);
    ASSERT_NE(rule, nullptr) << "the link made a rule for the column";
    EXPECT_EQ(rule->type(), 190U) << "a column check constraint template";
    EXPECT_TRUE(opf::value_of<bool>(*rule, 722)) << "generated as a rule";
    p = columnPage("NAME", "CUSTOMER");
    ASSERT_NE(p, nullptr);
    rules = at<QComboBox>(p, 1015);
    const QString ruleName = QString::fromStdString(opf::object_name(rule));
    EXPECT_EQ(rules->currentText(), ruleName);
    choose(p, 1015, "<None>");
    EXPECT_FALSE(c->has_local_property(202)) << "<None> removes the rule";
    choose(p, 1015, ruleName);
    EXPECT_EQ(opf::value_of<opf::object*>(*c, 202, nullptr), rule);
    EXPECT_EQ(lastUndoName(), "Change Column Rule");
    EXPECT_EQ(CnubixHyperlink::attachTo(p->control(1009))->targetObject(), rule);
    {
        // The rule's condition, as the rule's own page would type it.
        opf::transaction_object condition(currentModel(), "Change Condition");
        ASSERT_TRUE(rule->set_property(196, opf::string_property("@value <> ''")));
        ASSERT_TRUE(condition.commit());
    }
    screenshot("column-sqlserver-mask-rule");

    const QStringList read = saveAndReadBack(model, "NAME", {"Mask Function", "Column Rule"}, "CUSTOMER");
    EXPECT_EQ(read, (QStringList{"Mask Function=email()", "Column Rule=" + ruleName}));
    std::string sql;
    relational_servers::writeCreateScript(model, tempPath("orders.sql"), sql);
    if (HasFatalFailure()) return;
    EXPECT_NE(sql.find("NAME varchar(80) NULL MASKED WITH (FUNCTION = N'email()')"), std::string::npos) << sql;
    const std::string quotedRule = "[" + ruleName.toStdString() + "]";
    EXPECT_NE(sql.find("CREATE RULE " + quotedRule + "\r\n\tAS @value <> ''"), std::string::npos) << sql;
    EXPECT_NE(sql.find("EXEC sp_bindrule N'" + quotedRule + "', N'CUSTOMER.NAME'"), std::string::npos) << sql;
    // The parser knows neither masked columns nor rules: the statements go
    // to it without the masking clause, and only CREATE RULE may be refused.
    std::vector<std::string> statements = plugin_test::statements_between_lines(sql, "GO");
    static const std::regex masked(" MASKED WITH \\(FUNCTION = N'[^']*'\\)");
    for (std::string& statement : statements) statement = std::regex_replace(statement, masked, "");
    const plugin_test::parser_answer answer = plugin_test::parse_independently(statements, "mssql");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    EXPECT_EQ(plugin_test::unexplained_refusals(answer, {{"^CREATE RULE ", "the parser has no CREATE RULE"}}),
              std::vector<std::string>{})
        << sql;
}

// Two SQL Server columns of different tables selected together: the mask
// edit says their functions differ and, left untouched, changes neither; a
// function typed, or a rule chosen, goes to both in one step.
TEST_F(ColumnOptionsTest, SqlServerMaskAndRuleOfTwoColumnsChangeTogether) {
    const QString model = examplePath("orders-sqlserver.nbx");
    start({model});
    opf::object* name = column("NAME", "CUSTOMER");
    opf::object* title = column("TITLE", "PRODUCT");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(title, nullptr);
    CnubixPropPage* p = columnPage("NAME", "CUSTOMER");
    ASSERT_NE(p, nullptr);
    type(p, 1585, "default()", Leave::tab);
    p = columnPage("TITLE", "PRODUCT");
    ASSERT_NE(p, nullptr);
    type(p, 1585, "email()", Leave::tab);
    // A rule as its own page makes one.
    opf::object* rule = testing::makeNamed(*currentModel(), 190, "R_TEXT");
    ASSERT_NE(rule, nullptr);
    {
        opf::transaction_object asRule(currentModel(), "Set Generate As Rule");
        ASSERT_TRUE(rule->set_property(722, opf::bool_property(true)));
        ASSERT_TRUE(asRule.commit());
    }
    clickObjectPath({"Tables", "CUSTOMER", "Columns", "NAME"});
    clickObjectPath({"Tables", "PRODUCT", "Columns", "TITLE"}, Qt::ControlModifier);
    QApplication::processEvents();
    p = testing::pageOf(frame(), "Column");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->objects().size(), 2U);
    EXPECT_EQ(at<QLineEdit>(p, 1585)->text(), "<multiple>");
    const std::string before = lastUndoName();
    QTest::mouseClick(at<QLineEdit>(p, 1585), Qt::LeftButton);
    QTest::keyClick(at<QLineEdit>(p, 1585), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), before) << "nothing typed, nothing changed";
    EXPECT_EQ(text(name, 1399), "default()");
    EXPECT_EQ(text(title, 1399), "email()");
    type(p, 1585, "default()", Leave::click);
    EXPECT_EQ(text(title, 1399), "default()");
    EXPECT_EQ(at<QLineEdit>(p, 1585)->text(), "default()");
    testing::undoStep(*currentModel());
    EXPECT_EQ(text(title, 1399), "email()") << "one step for both";
    EXPECT_EQ(text(name, 1399), "default()");
    EXPECT_EQ(at<QLineEdit>(p, 1585)->text(), "<multiple>") << "the page follows the undo";
    choose(p, 1015, "R_TEXT");
    EXPECT_EQ(opf::value_of<opf::object*>(*name, 202, nullptr), rule);
    EXPECT_EQ(opf::value_of<opf::object*>(*title, 202, nullptr), rule);
    testing::undoStep(*currentModel());
    EXPECT_FALSE(name->has_local_property(202)) << "one step for both";
    EXPECT_FALSE(title->has_local_property(202));
    screenshot("column-sqlserver-two-columns");
}

// SQL Server: an xml column holds content or a document, chosen by its
// radio pair, and is typed by a schema collection chosen in its combo; the
// script says both. The model's releases that have them are 2005 to 2014.
TEST_F(ColumnOptionsTest, SqlServerXmlContentAndCollectionReachTheScript) {
    const QString model = examplePath("orders-sqlserver.nbx");
    start({model});
    {
        opf::transaction_object release(currentModel(), "Change Database");
        ASSERT_NE(nbx::NBXModel::createAndSetDatabase(currentModel(), kSqlServer2014), nullptr)
            << messages().join('\n').toStdString();
        ASSERT_TRUE(release.commit());
    }
    // A schema collection as its own page makes one.
    opf::object* collection = testing::makeNamed(*currentModel(), 340, "ORDER_SCHEMAS");
    ASSERT_NE(collection, nullptr);
    {
        opf::transaction_object schema(currentModel(), "Change Expression");
        ASSERT_TRUE(collection->set_property(
            191, opf::string_property("N'<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                                      "<xsd:element name=\"note\" type=\"xsd:string\"/></xsd:schema>'")));
        ASSERT_TRUE(schema.commit());
    }
    CnubixPropPage* p = columnPage("ORDERED_ON");
    ASSERT_NE(p, nullptr);
    opf::object* c = column("ORDERED_ON");
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(shown(p, 2482)) << "a date holds no xml";
    EXPECT_FALSE(shown(p, 1585)) << "SQL Server 2014 masks no column";
    choose(p, 1042, "xml");
    ASSERT_TRUE(shown(p, 2482));
    ASSERT_TRUE(shown(p, 2176));
    ASSERT_TRUE(shown(p, 1879));
    press(p, 2177);
    EXPECT_EQ(text(c, 1352), "False");
    EXPECT_EQ(lastUndoName(), "Change Column Content");
    EXPECT_TRUE(checked(p, 2177));
    EXPECT_FALSE(checked(p, 2176));
    press(p, 2176);
    EXPECT_EQ(text(c, 1352), "True");
    press(p, 2177);
    choose(p, 1879, "ORDER_SCHEMAS");
    EXPECT_EQ(opf::value_of<opf::object*>(*c, 1353, nullptr), collection);
    EXPECT_EQ(CnubixHyperlink::attachTo(p->control(1318))->targetObject(), collection);
    testing::undoStep(*currentModel());
    EXPECT_EQ(at<QComboBox>(p, 1879)->currentText(), "<None>") << "the page follows the undo";
    testing::redoStep(*currentModel());
    EXPECT_EQ(at<QComboBox>(p, 1879)->currentText(), "ORDER_SCHEMAS");
    // Ctrl+click on the link makes a collection the column is then typed by.
    QWidget* link = p->control(1318);
    QTest::mouseClick(link, Qt::LeftButton, Qt::ControlModifier, QPoint(4, link->height() / 2));
    QApplication::processEvents();
    opf::object* made = opf::value_of<opf::object*>(*c, 1353, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, collection);
    EXPECT_EQ(made->type(), 340U);
    EXPECT_EQ(made->owner(), currentModel()->as_object());
    testing::undoStep(*currentModel());
    EXPECT_EQ(opf::value_of<opf::object*>(*c, 1353, nullptr), collection) << "one step, undone";
    p = columnPage("ORDERED_ON");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(at<QComboBox>(p, 1879)->currentText(), "ORDER_SCHEMAS");
    screenshot("column-sqlserver-xml");

    const QStringList read = saveAndReadBack(model, "ORDERED_ON", {"Content", "Collection"});
    EXPECT_EQ(read, (QStringList{"Content=False", "Collection=ORDER_SCHEMAS"}));
    std::string sql;
    relational_servers::writeCreateScript(model, tempPath("orders.sql"), sql);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(std::regex_search(sql, std::regex("ORDERED_ON xml \\(DOCUMENT \\[?ORDER_SCHEMAS\\]?\\)"))) << sql;
    const plugin_test::parser_answer answer =
        plugin_test::parse_independently(plugin_test::statements_between_lines(sql, "GO"), "mssql");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    EXPECT_EQ(answer.refused, std::vector<std::string>{}) << sql;
}

// DB2: a column of a table with a security policy is secured with one of
// the policy's labels, chosen in its combo; Ctrl+click on the link makes a
// new label in the policy that the column is then secured with.
TEST_F(ColumnOptionsTest, Db2SecuredWithOffersTheLabelsOfTheTablesPolicy) {
    const QString model = examplePath("orders-db2.nbx");
    start({model});
    opf::object* policy = testing::makeNamed(*currentModel(), 231, "ORDER_POLICY");
    ASSERT_NE(policy, nullptr);
    ASSERT_NE(testing::makeNamed(*currentModel(), 234, "CONFIDENTIAL", policy), nullptr);
    ASSERT_NE(testing::makeNamed(*currentModel(), 234, "PUBLIC", policy), nullptr);
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    {
        // The table's policy, as its physical page sets it.
        opf::transaction_object secured(currentModel(), "Change Security Policy");
        ASSERT_TRUE(customer->set_property(902, opf::reference_property(policy)));
        ASSERT_TRUE(secured.commit());
    }
    CnubixPropPage* p = columnPage("NAME", "CUSTOMER");
    ASSERT_NE(p, nullptr);
    opf::object* c = column("NAME", "CUSTOMER");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(shown(p, 1790));
    ASSERT_TRUE(shown(p, 1654));
    auto* labels = at<QComboBox>(p, 1790);
    ASSERT_NE(labels, nullptr);
    QStringList items;
    for (int i = 0; i < labels->count(); ++i) items << labels->itemText(i);
    EXPECT_EQ(items, (QStringList{"<None>", "CONFIDENTIAL", "PUBLIC"})) << "the policy's labels";
    choose(p, 1790, "CONFIDENTIAL");
    EXPECT_EQ(text(c, 976), "CONFIDENTIAL");
    EXPECT_EQ(lastUndoName(), "Change Secured With");
    choose(p, 1790, "<None>");
    EXPECT_FALSE(c->has_local_property(976));

    QWidget* link = p->control(1654);
    QTest::mouseClick(link, Qt::LeftButton, Qt::ControlModifier, QPoint(4, link->height() / 2));
    QApplication::processEvents();
    opf::object* made = opf::value_of<opf::object*>(*c, 976, nullptr);
    ASSERT_NE(made, nullptr) << "the link made a label the column is secured with";
    EXPECT_EQ(made->type(), 234U);
    EXPECT_EQ(made->owner(), policy) << "a label of the table's policy";
    testing::undoStep(*currentModel());
    EXPECT_FALSE(c->has_local_property(976)) << "one step, undone";
    p = columnPage("NAME", "CUSTOMER");
    ASSERT_NE(p, nullptr);
    choose(p, 1790, "PUBLIC");
    screenshot("column-db2-secured-with");
    {
        // The table loses its policy while the page shows, and gets it back.
        opf::transaction_object unsecured(currentModel(), "Delete Security Policy");
        ASSERT_TRUE(customer->delete_property(902));
        ASSERT_TRUE(unsecured.commit());
    }
    QApplication::processEvents();
    EXPECT_FALSE(shown(p, 1790)) << "no policy, no labels";
    testing::undoStep(*currentModel());
    ASSERT_TRUE(shown(p, 1790));
    EXPECT_EQ(at<QComboBox>(p, 1790)->currentText(), "PUBLIC");

    EXPECT_EQ(saveAndReadBack(model, "NAME", {"Secured With"}, "CUSTOMER"), (QStringList{"Secured With=PUBLIC"}));
    std::string sql;
    relational_servers::writeCreateScript(model, tempPath("orders.sql"), sql);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(std::regex_search(sql, std::regex("NAME\\s+VARCHAR\\(80\\).* SECURED WITH \\S*PUBLIC"))) << sql;
    EXPECT_EQ(db2Refusals(sql), std::vector<std::string>{}) << sql;
}

// DB2 for z/OS: the field procedure is typed (an emptied one is removed),
// and a CHAR(8) column may hold its rows' security labels; the script says
// both.
TEST_F(ColumnOptionsTest, Db2ZosFieldProcAndSecurityLabelReachTheScript) {
    const QString model = examplePath("orders-db2zos.nbx");
    start({model});
    CnubixPropPage* p = columnPage("NAME", "CUSTOMER");
    ASSERT_NE(p, nullptr);
    opf::object* c = column("NAME", "CUSTOMER");
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(shown(p, 1604)) << "a VARCHAR(80) holds no security label";
    EXPECT_FALSE(shown(p, 1790)) << "z/OS secures no column with a label";
    choose(p, 1042, "CHAR");
    type(p, 1044, "8", Leave::tab);
    ASSERT_TRUE(shown(p, 1670));
    EXPECT_TRUE(shown(p, 1763)) << "its label";
    type(p, 1670, "DSN8FPRC", Leave::tab);
    EXPECT_EQ(text(c, 977), "DSN8FPRC");
    type(p, 1670, "", Leave::click);
    EXPECT_FALSE(c->has_local_property(977)) << "an emptied field procedure is removed";
    type(p, 1670, "ENCPROC", Leave::returnKey);
    EXPECT_EQ(text(c, 977), "ENCPROC");
    ASSERT_TRUE(shown(p, 1604));
    press(p, 1604);
    EXPECT_EQ(text(c, 978), "True");
    EXPECT_EQ(lastUndoName(), "Change Column As Security Label");
    testing::undoStep(*currentModel());
    EXPECT_EQ(at<QCheckBox>(p, 1604)->checkState(), Qt::Unchecked) << "the page follows the undo";
    press(p, 1604);
    screenshot("column-db2zos-field-proc");

    EXPECT_EQ(saveAndReadBack(model, "NAME", {"Field Proc", "As Security Label"}, "CUSTOMER"),
              (QStringList{"Field Proc=ENCPROC", "As Security Label=True"}));
    std::string sql;
    relational_servers::writeCreateScript(model, tempPath("orders.sql"), sql);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(std::regex_search(sql, std::regex("NAME\\s+CHAR\\(8\\).* FIELDPROC ENCPROC AS SECURITY LABEL")))
        << sql;
    EXPECT_EQ(db2Refusals(sql), std::vector<std::string>{}) << sql;
}

// MySQL on the MariaDB server: the character set chosen offers its own
// collations, and the server's catalog holds both.
TEST_F(ColumnOptionsTest, MySqlCharacterSetAndCollationReachTheCatalogOfAMariaDbServer) {
    QM_REQUIRE_TEST_SERVER(relational_servers::mariadb(), "MariaDB");
    const QString model = examplePath("orders-mysql.nbx");
    start({model});
    // A character set as the explorer makes one: named, its collations follow.
    ASSERT_NE(testing::makeNamed(*currentModel(), 174, "latin1"), nullptr);
    CnubixPropPage* p = columnPage("ORDERED_ON");
    ASSERT_NE(p, nullptr);
    opf::object* c = column("ORDERED_ON");
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(shown(p, 1050)) << "a date has no character set";
    choose(p, 1042, "varchar");
    type(p, 1044, "40", Leave::tab);
    ASSERT_TRUE(shown(p, 1050));
    ASSERT_TRUE(shown(p, 1051));
    choose(p, 1050, "latin1");
    EXPECT_EQ(text(c, 620), "latin1");
    auto* collations = at<QComboBox>(p, 1051);
    ASSERT_NE(collations, nullptr);
    EXPECT_GE(collations->findText("latin1_bin"), 0) << "the character set's collations";
    choose(p, 1051, "latin1_bin");
    EXPECT_EQ(text(c, 621), "latin1_bin");
    screenshot("column-mysql-character-set");

    const QStringList read = saveAndReadBack(model, "ORDERED_ON", {"Character Set", "Collation"});
    EXPECT_EQ(read, (QStringList{"Character Set=latin1", "Collation=latin1_bin"}));
    std::string sql;
    relational_servers::writeCreateScript(model, tempPath("orders.sql"), sql);
    if (HasFatalFailure()) return;
    const qm_testing::command_result created = relational_servers::mariadb().run_sql(
        "DROP DATABASE IF EXISTS qm_test; CREATE DATABASE qm_test; USE qm_test;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result catalog = relational_servers::mariadb().run_sql(
        "SELECT CHARACTER_SET_NAME, COLLATION_NAME FROM information_schema.COLUMNS "
        "WHERE TABLE_SCHEMA = 'qm_test' AND LOWER(TABLE_NAME) = 'orders' AND COLUMN_NAME = 'ORDERED_ON';");
    ASSERT_EQ(catalog.exit_code, 0) << catalog.errors;
    EXPECT_NE(catalog.output.find("latin1\tlatin1_bin"), std::string::npos) << catalog.output << "\n" << sql;
}

}  // namespace
}  // namespace qm::pages

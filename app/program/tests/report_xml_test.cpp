// The report XML of the sample model, read back by xmllint: every text
// survives whatever characters it holds, and the choice of types and
// properties, the model subset and the selection decide what is written.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/model_subsets.h"
#include "nbx/secret_properties.h"
#include "opf/meta_model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "report_xml/report_xml.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using Item = opf::meta_types_filter::filter_item;

std::string xpathOf(const QString& file, const QString& path) {
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    EXPECT_FALSE(xmllint.isEmpty()) << "xmllint is needed to read the report back";
    QProcess lint;
    lint.start(xmllint, {"--xpath", path, file});
    EXPECT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    QString value = QString::fromUtf8(lint.readAllStandardOutput());
    if (value.endsWith('\n')) value.chop(1);
    return value.toStdString();
}

class ReportXmlTest : public shell::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        ASSERT_NE(currentModel(), nullptr);
    }
    QString write(const Item* selection, const opf::object* subset = nullptr,
                  const std::vector<opf::object*>* selected = nullptr) {
        const QString file = tempPath("report.xml");
        eif::xml report(currentModel(), QFile::encodeName(file).toStdString());
        EXPECT_TRUE(report.generate("/reports/a b.xsl", selection, false, subset, selected)) << report.error();
        return file;
    }
};

const Item kTablesWithNames{opf::meta_type::model, {}, {Item{nbx::meta_type::table, {opf::property_id::name}, {}}}};

TEST_F(ReportXmlTest, AnyTextReadsBackFromTheReport) {
    struct Case {
        const char* name;
        const char* readBack;
    };
    const Case cases[] = {
        {"A&B", "A&B"},
        {"<object name=\"x\">", "<object name=\"x\">"},
        {"it's", "it's"},
        {"tab\there", "tab\there"},
        {"bell\x07 and \x01", "bell and "},
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    const std::string id = std::to_string(customer->id());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The definition holds any text (names follow the model's naming rules).
        currentModel()->begin_transaction("Set Definition");
        ASSERT_TRUE(customer->set_property(opf::property_id::definition, opf::string_property(c.name)));
        currentModel()->end_transaction();
        const Item definitions{opf::meta_type::model, {opf::property_id::definition},
                               {Item{nbx::meta_type::table, {opf::property_id::definition}, {}}}};
        const QString file = write(&definitions);
        EXPECT_EQ(xpathOf(file, QString::fromStdString("string(//object[@id='" + id + "']/property[@name='Definition'])")),
                  c.readBack);
        EXPECT_EQ(xpathOf(file, QString::fromStdString("string(//object[@id='" + id + "']/@name)")), "CUSTOMER");
    }
}

TEST_F(ReportXmlTest, TheSelectionChoosesTheTypesAndPropertiesWritten) {
    struct Case {
        const char* what;
        Item selection;
        const char* tables;
        const char* columns;
        const char* properties;  // of tables
    };
    const Case cases[] = {
        {"nothing chosen", Item{}, "0", "0", "0"},
        {"tables without properties", Item{opf::meta_type::model, {}, {Item{nbx::meta_type::table, {}, {}}}}, "3", "0", "0"},
        {"tables with names", kTablesWithNames, "3", "0", "3"},
        {"tables and their columns",
         Item{opf::meta_type::model, {}, {Item{nbx::meta_type::table, {}, {Item{nbx::meta_type::column, {}, {}}}}}}, "3",
         "7", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = write(&c.selection);
        EXPECT_EQ(xpathOf(file, "count(//object[@type='Table'])"), c.tables);
        EXPECT_EQ(xpathOf(file, "count(//object[@type='Column'])"), c.columns);
        EXPECT_EQ(xpathOf(file, "count(//object[@type='Table']/property)"), c.properties);
        EXPECT_EQ(xpathOf(file, "string(/model/@xsl)"), "/reports/a b.xsl");
    }
    EXPECT_EQ(xpathOf(write(nullptr), "count(/model/*)"), "0") << "no selection: the model element alone";
}

TEST_F(ReportXmlTest, TheSubsetAndTheSelectionKeepTheirTablesOnly) {
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(orders, nullptr);
    currentModel()->begin_transaction("New Subset");
    opf::object* subset = opf::framework::instance().create_object(nbx::meta_type::model_subset, currentModel()->as_object());
    ASSERT_NE(subset, nullptr);
    ASSERT_TRUE(nbx::NBXModelSubsets::addObject(subset, customer));
    currentModel()->end_transaction();
    EXPECT_EQ(xpathOf(write(&kTablesWithNames, subset), "string(//object[@type='Table']/@name)"), "CUSTOMER");
    EXPECT_EQ(xpathOf(write(&kTablesWithNames, subset), "count(//object[@type='Table'])"), "1");
    const std::vector<opf::object*> selected{orders};
    EXPECT_EQ(xpathOf(write(&kTablesWithNames, nullptr, &selected), "string(//object[@type='Table']/@name)"), "ORDERS");
    EXPECT_EQ(xpathOf(write(&kTablesWithNames, nullptr, &selected), "count(//object[@type='Table'])"), "1");
    const std::vector<opf::object*> none;
    EXPECT_EQ(xpathOf(write(&kTablesWithNames, nullptr, &none), "count(//object[@type='Table'])"), "0");
}

// Local values only: what a table takes from its template is left out,
// what it holds itself (its name) stays.
TEST_F(ReportXmlTest, LocalPropertiesOnlyLeaveTheInheritedValuesOut) {
    const opf::meta_object* table = currentModel()->meta_model().meta_object(nbx::meta_type::table);
    ASSERT_NE(table, nullptr);
    Item tables{nbx::meta_type::table, {}, {}};
    for (const opf::meta_property* p : table->all_properties()) tables.props.push_back(p->id());
    const Item all = opf::meta_types_filter(Item{opf::meta_type::model, {}, {tables}}).top_item();
    const opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    const std::string id = std::to_string(customer->id());
    int counts[2] = {0, 0};
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "local" : "all");
        const QString file = tempPath("report.xml");
        eif::xml report(currentModel(), QFile::encodeName(file).toStdString());
        ASSERT_TRUE(report.generate("", &all, local, nullptr, nullptr)) << report.error();
        counts[local ? 1 : 0] =
            std::stoi(xpathOf(file, QString::fromStdString("count(//object[@id='" + id + "']/property)")));
        EXPECT_EQ(xpathOf(file, QString::fromStdString("string(//object[@id='" + id + "']/property[@name='Name'])")),
                  "CUSTOMER");
    }
    EXPECT_LT(counts[1], counts[0]) << "the values the table does not hold itself are left out";
}

// A role's password is chosen with every other property of roles, yet it
// is never written.
TEST_F(ReportXmlTest, APasswordIsNeverWrittenIntoTheReport) {
    const opf::meta_object* roleType = currentModel()->meta_model().meta_object(nbx::meta_type::role);
    ASSERT_NE(roleType, nullptr);
    Item roles{nbx::meta_type::role, {}, {}};
    std::uint32_t passwordId = 0;
    for (const opf::meta_property* p : roleType->all_properties()) {
        roles.props.push_back(p->id());
        if (nbx::isSecretPropertyName(p->name()) && passwordId == 0) passwordId = p->id();
    }
    ASSERT_NE(passwordId, 0u) << "a role has a password";
    currentModel()->begin_transaction("New Role");
    opf::object* role = opf::framework::instance().create_object(nbx::meta_type::role, currentModel()->as_object());
    ASSERT_NE(role, nullptr);
    ASSERT_TRUE(role->set_property(passwordId, opf::string_property("Aud1t-Pw")));
    currentModel()->end_transaction();
    const Item all = opf::meta_types_filter(Item{opf::meta_type::model, {}, {roles}}).top_item();
    const QString file = write(&all);
    EXPECT_EQ(xpathOf(file, QString::fromStdString("count(//object[@id='" + std::to_string(role->id()) + "'])")), "1");
    EXPECT_GT(std::stoi(xpathOf(file, "count(//object[@type='Role']/property)")), 0) << "its other properties are written";
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_FALSE(written.readAll().contains("Aud1t-Pw"));
}

TEST_F(ReportXmlTest, AReportThatCannotBeWrittenSaysSoAndLeavesNoFile) {
    const QString file = tempPath("missing folder/report.xml");
    eif::xml report(currentModel(), QFile::encodeName(file).toStdString());
    EXPECT_FALSE(report.generate("", &kTablesWithNames, false, nullptr, nullptr));
    EXPECT_NE(report.error().find("cannot be written"), std::string::npos) << report.error();
    EXPECT_FALSE(QFile::exists(file));
    // An older report stays whole when the new one cannot take its place.
    const QString kept = tempPath("kept.xml");
    ASSERT_TRUE(QDir().mkpath(kept + "/inside"));
    eif::xml over(currentModel(), QFile::encodeName(kept).toStdString());
    EXPECT_FALSE(over.generate("", &kTablesWithNames, false, nullptr, nullptr));
    EXPECT_TRUE(QDir(kept + "/inside").exists());
    EXPECT_FALSE(QFile::exists(kept + ".writing")) << "the half-made file is removed";
}

}  // namespace
}  // namespace qm::program

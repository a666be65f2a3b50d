// Users, roles and their grants in the program's whole window: a PostgreSQL
// role and a MySQL user are made in the explorer and edited on their pages
// only (name, login, password, system and object privileges on two tables),
// every step undone and redone; the saved models' create scripts, written
// by quillmarsh-ddl, run on real servers whose catalogs then show the role,
// the user and their grants. A password typed on a page is kept in the model
// for the generator and appears nowhere else: not in the settings, not in
// the Transactions pane, not in the log.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <cstdlib>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/grants.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/value_read.h"
#include "require_server.h"
#include "security/privilege_grid.h"
#include "security/user_privs_page.h"
#include "security_page_driver.h"
#include "support/window_fixture.h"
#include "test_servers.h"
#include "transaction_history_pane.h"

namespace qm::program {
namespace {

using pages::CnubixPropPage;
using pages::CnubixPropSheet;
using pages::CPPUserPrivs;
using pages::PrivilegeGrid;
using shell::testing::WindowTest;
namespace driver = qm::pages::testing;
using driver::choose;
using driver::clickBox;
using driver::controlOf;
using driver::privilegeChoice;
using driver::rowWithText;
namespace type = nbx::meta_type;

constexpr int kName = 1808;

qm_testing::postgres_server& postgres() {
    static qm_testing::postgres_server running;
    return running;
}

qm_testing::mariadb_server& mariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

class SecurityPagesProgramTest : public WindowTest {
protected:
    CnubixPropSheet& sheet() const { return driver::sheetOf(frame()); }
    CnubixPropPage* page(const QString& caption) { return driver::showTab(sheet(), caption); }

    // A new object of the type, made as the user makes one: its category
    // clicked in the explorer, then Ctrl+Enter; then the new object clicked.
    opf::object* createInExplorer(std::uint32_t objectType) {
        // The tree names a category after its type, in the database's words.
        const QString label = QString::fromStdString(nbx::NBXModel::metaNameObj(
            currentModel(), objectType, nbx::NBXModel::databaseType(currentModel())));
        // The category stands at the top or in one of the top folders ("Security").
        const QAbstractItemModel& tree = *objectsTree()->model();
        QStringList category;
        for (int row = 0; row < tree.rowCount() && category.isEmpty(); ++row) {
            const QModelIndex top = tree.index(row, 0);
            if (top.data().toString() == label) category = {label};
            objectsTree()->expand(top);
            for (int inner = 0; inner < tree.rowCount(top) && category.isEmpty(); ++inner)
                if (tree.index(inner, 0, top).data().toString() == label) category = {top.data().toString(), label};
        }
        EXPECT_FALSE(category.isEmpty()) << "no category " << label.toStdString();
        if (category.isEmpty()) return nullptr;
        std::vector<opf::object*> before;
        opf::children_by_type(currentModel()->as_object(), before, objectType);
        clickObjectPath(category);
        QTest::keyClick(objectsTree(), Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
        std::vector<opf::object*> after;
        opf::children_by_type(currentModel()->as_object(), after, objectType);
        opf::object* made = nullptr;
        for (opf::object* o : after)
            if (std::find(before.begin(), before.end(), o) == before.end()) made = o;
        EXPECT_NE(made, nullptr) << "Ctrl+Enter on " << label.toStdString() << " made nothing";
        if (made == nullptr) return nullptr;
        const QString name = QString::fromStdString(opf::value_of<std::string>(*made, 1));
        for (const QString& row : rowsUnder(category))
            if (row.endsWith(name)) clickObjectPath(QStringList(category) << row);
        QApplication::processEvents();
        return made;
    }

    void typeInto(QLineEdit* edit, const QString& text) { driver::typeInto(frame(), edit, text); }
    void addObjectPrivileges(CnubixPropPage* privileges, const QStringList& names) {
        answerNext(driver::pickTargets(names));
        QTest::mouseClick(controlOf<QPushButton>(privileges, 2245), Qt::LeftButton);
        QApplication::processEvents();
    }
    void undo() {
        currentModel()->undo();
        QApplication::processEvents();
    }
    void redo() {
        currentModel()->redo();
        QApplication::processEvents();
    }
    // The object privileges of the holder as "TABLE:KEYWORD", sorted.
    static QStringList grantsOn(const opf::object* holder) {
        QStringList out;
        for (const opf::object* g : nbx::NBXGrants::grantsOf(holder, type::object_privilege)) {
            const opf::object* on = nbx::NBXGrants::objPrivTarget(g);
            out << QString::fromStdString((on != nullptr ? opf::value_of<std::string>(*on, 1) : std::string("?")) +
                                          ":" + nbx::NBXGrants::objPrivKeyword(nbx::NBXGrants::objPrivKind(g)));
        }
        out.sort();
        return out;
    }
    // Saves the model and writes its create script with quillmarsh-ddl.
    std::string saveAndWriteScript(const QString& model) {
        EXPECT_TRUE(frame().commands().run(shell::command::fileSave));
        EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges()) << messages().join('\n').toStdString();
        QProcess ddl;
        const QString script = tempPath("create.sql");
        ddl.start(QCoreApplication::applicationDirPath() + "/quillmarsh-ddl", {model, "-o", script});
        EXPECT_TRUE(ddl.waitForFinished(60000));
        EXPECT_EQ(ddl.exitCode(), 0) << ddl.readAllStandardError().toStdString();
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
    explorer::TransactionHistoryPane* historyPane() const {
        QDockWidget* dock = frame().transactionsPane();
        return dock != nullptr ? qobject_cast<explorer::TransactionHistoryPane*>(dock->widget()) : nullptr;
    }
};

// The PostgreSQL role: named, allowed to log in, given a password, granted
// SELECT on ORDERS and ALL PRIVILEGES on CUSTOMER; undo and redo of each step.
TEST_F(SecurityPagesProgramTest, APostgreSqlRoleMadeOnItsPagesIsCreatedWithItsGrantsOnTheServer) {
    QM_REQUIRE_TEST_SERVER(postgres(), "PostgreSQL");
    const QString model = examplePath("orders-postgresql.nbx");
    start({model});
    opf::object* role = createInExplorer(type::role);
    ASSERT_NE(role, nullptr);
    CnubixPropPage* rolePage = page("Role");
    ASSERT_NE(rolePage, nullptr);
    EXPECT_EQ(rolePage->templateId(), 1800);

    typeInto(controlOf<QLineEdit>(rolePage, kName), "qm_auditor");
    EXPECT_EQ(opf::value_of<std::string>(*role, 1), "qm_auditor");
    clickBox(controlOf<QCheckBox>(rolePage, 1607));
    EXPECT_TRUE(opf::value_of<bool>(*role, 1315)) << "&Login sets Can Login";
    undo();
    EXPECT_FALSE(opf::value_of<bool>(*role, 1315));
    EXPECT_FALSE(controlOf<QCheckBox>(rolePage, 1607)->isChecked()) << "the page follows the undo";
    redo();
    EXPECT_TRUE(controlOf<QCheckBox>(rolePage, 1607)->isChecked());
    auto* password = controlOf<QLineEdit>(rolePage, 1588);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    typeInto(password, "Aud1t-Pw");
    EXPECT_EQ(opf::value_of<std::string>(*role, 1317), "Aud1t-Pw") << "the generator reads it from the model";
    undo();
    EXPECT_FALSE(role->has_property(1317));
    EXPECT_TRUE(password->text().isEmpty());
    redo();
    EXPECT_EQ(password->text(), "Aud1t-Pw");
    screenshot("security-postgresql-role-page");

    auto* privileges = qobject_cast<CPPUserPrivs*>(page("Privileges"));
    ASSERT_NE(privileges, nullptr);
    EXPECT_FALSE(privileges->systemGrid()->isVisibleTo(privileges)) << "PostgreSQL has no system privilege list";
    addObjectPrivileges(privileges, {"ORDERS", "CUSTOMER"});
    PrivilegeGrid* objects = privileges->objectGrid();
    ASSERT_EQ(objects->rowCount(), 2);
    EXPECT_EQ(grantsOn(role), QStringList({"CUSTOMER:None", "ORDERS:None"}));
    undo();
    EXPECT_EQ(objects->rowCount(), 0);
    EXPECT_TRUE(grantsOn(role).isEmpty());
    redo();
    ASSERT_EQ(objects->rowCount(), 2);

    choose(privilegeChoice(objects, rowWithText(objects, CPPUserPrivs::objObject, "ORDERS")), "SELECT");
    EXPECT_EQ(grantsOn(role), QStringList({"CUSTOMER:None", "ORDERS:SELECT"}));
    undo();
    EXPECT_EQ(grantsOn(role), QStringList({"CUSTOMER:None", "ORDERS:None"}));
    redo();
    EXPECT_EQ(privilegeChoice(objects, rowWithText(objects, CPPUserPrivs::objObject, "ORDERS"))->currentText(),
              "SELECT");

    choose(privilegeChoice(objects, rowWithText(objects, CPPUserPrivs::objObject, "CUSTOMER")), "ALL PRIVILEGES");
    const QStringList all = grantsOn(role);
    EXPECT_GT(all.filter("CUSTOMER:").size(), 3) << all.join(',').toStdString();
    const int customerRow = rowWithText(objects, CPPUserPrivs::objObject, "CUSTOMER");
    ASSERT_GE(customerRow, 0);
    EXPECT_EQ(privilegeChoice(objects, customerRow)->currentText(), "ALL PRIVILEGES")
        << "every privilege on CUSTOMER shows as one row";
    EXPECT_EQ(objects->rowCount(), 2);
    undo();
    EXPECT_EQ(grantsOn(role), QStringList({"CUSTOMER:None", "ORDERS:SELECT"}));
    redo();
    EXPECT_EQ(grantsOn(role), all);
    screenshot("security-postgresql-privileges-page");

    const std::string sql = saveAndWriteScript(model);
    ASSERT_FALSE(HasFatalFailure());
    const qm_testing::command_result created = postgres().run_sql(
        "DROP SCHEMA public CASCADE; CREATE SCHEMA public; DROP ROLE IF EXISTS qm_auditor;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result grants = postgres().run_sql(
        "SELECT table_name || ':' || privilege_type FROM information_schema.role_table_grants "
        "WHERE grantee = 'qm_auditor' ORDER BY 1;");
    ASSERT_EQ(grants.exit_code, 0) << grants.errors;
    for (const char* expected : {"orders:SELECT", "customer:SELECT", "customer:INSERT", "customer:UPDATE",
                                 "customer:DELETE"})
        EXPECT_NE(grants.output.find(expected), std::string::npos) << expected << "\n" << grants.output << "\n" << sql;
    EXPECT_EQ(grants.output.find("orders:INSERT"), std::string::npos) << grants.output;
    const qm_testing::command_result login = postgres().run_sql(
        "SELECT rolcanlogin, rolpassword IS NOT NULL FROM pg_authid WHERE rolname = 'qm_auditor';");
    ASSERT_EQ(login.exit_code, 0) << login.errors;
    EXPECT_EQ(login.output, "t|t\n") << "the role logs in, with its password";
}

// The MySQL user: named, on 127.0.0.1, identified by a password, granted
// PROCESS on the whole server, SELECT on ORDERS and INSERT on PRODUCT;
// undo and redo of each step.
TEST_F(SecurityPagesProgramTest, AMySqlUserMadeOnItsPagesIsCreatedWithItsGrantsOnTheServer) {
    QM_REQUIRE_TEST_SERVER(mariadb(), "MariaDB");
    const QString model = examplePath("orders-mysql.nbx");
    start({model});
    opf::object* user = createInExplorer(type::user);
    ASSERT_NE(user, nullptr);
    CnubixPropPage* userPage = page("User");
    ASSERT_NE(userPage, nullptr);
    EXPECT_EQ(userPage->templateId(), 1801);
    typeInto(controlOf<QLineEdit>(userPage, kName), "qm_clerk");
    // The host the model offers by itself is localhost; the user's own is kept.
    EXPECT_EQ(controlOf<QLineEdit>(userPage, 2259)->text(), "localhost");
    typeInto(controlOf<QLineEdit>(userPage, 2259), "127.0.0.1");
    EXPECT_EQ(opf::value_of<std::string>(*user, 1321), "127.0.0.1");
    clickBox(controlOf<QRadioButton>(userPage, 2178));
    EXPECT_EQ(opf::value_of<std::int16_t>(*user, 1290), 1) << "By Password";
    auto* password = controlOf<QLineEdit>(userPage, 2243);
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->isVisibleTo(userPage));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    typeInto(password, "Cl3rk-Pw");
    EXPECT_EQ(opf::value_of<std::string>(*user, 1297), "Cl3rk-Pw");
    undo();
    EXPECT_FALSE(user->has_property(1297));
    redo();
    EXPECT_EQ(password->text(), "Cl3rk-Pw");
    screenshot("security-mysql-user-page");

    auto* privileges = qobject_cast<CPPUserPrivs*>(page("Privileges"));
    ASSERT_NE(privileges, nullptr);
    EXPECT_FALSE(privileges->systemGrid()->isVisibleTo(privileges))
        << "MySQL's global privileges are granted on the model itself";
    addObjectPrivileges(privileges, {"Global"});
    PrivilegeGrid* objects = privileges->objectGrid();
    ASSERT_EQ(objects->rowCount(), 1);
    EXPECT_EQ(objects->textAt(0, CPPUserPrivs::objType), "Global");
    EXPECT_EQ(objects->textAt(0, CPPUserPrivs::objObject), "");
    choose(privilegeChoice(objects, 0), "PROCESS");
    const std::string modelName = opf::value_of<std::string>(*currentModel()->as_object(), 1);
    EXPECT_EQ(grantsOn(user), QStringList({QString::fromStdString(modelName + ":PROCESS")}));
    undo();
    EXPECT_EQ(grantsOn(user), QStringList({QString::fromStdString(modelName + ":None")}));
    redo();
    EXPECT_EQ(grantsOn(user), QStringList({QString::fromStdString(modelName + ":PROCESS")}));

    addObjectPrivileges(privileges, {"ORDERS", "PRODUCT"});
    ASSERT_EQ(objects->rowCount(), 3);
    choose(privilegeChoice(objects, rowWithText(objects, CPPUserPrivs::objObject, "ORDERS")), "SELECT");
    choose(privilegeChoice(objects, rowWithText(objects, CPPUserPrivs::objObject, "PRODUCT")), "INSERT");
    const QString onServer = QString::fromStdString(modelName + ":PROCESS");
    EXPECT_EQ(grantsOn(user), QStringList({onServer, "ORDERS:SELECT", "PRODUCT:INSERT"}));
    undo();
    EXPECT_EQ(grantsOn(user), QStringList({onServer, "ORDERS:SELECT", "PRODUCT:None"}));
    redo();
    EXPECT_EQ(grantsOn(user), QStringList({onServer, "ORDERS:SELECT", "PRODUCT:INSERT"}));
    screenshot("security-mysql-privileges-page");

    const std::string sql = saveAndWriteScript(model);
    ASSERT_FALSE(HasFatalFailure());
    const qm_testing::command_result created = mariadb().run_sql(
        "DROP USER IF EXISTS 'qm_clerk'@'127.0.0.1';\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result tables = mariadb().run_sql(
        "SELECT CONCAT(UPPER(TABLE_NAME), ':', PRIVILEGE_TYPE) FROM information_schema.TABLE_PRIVILEGES "
        "WHERE GRANTEE = \"'qm_clerk'@'127.0.0.1'\" ORDER BY 1;");
    ASSERT_EQ(tables.exit_code, 0) << tables.errors;
    EXPECT_EQ(tables.output, "ORDERS:SELECT\nPRODUCT:INSERT\n") << sql;
    const qm_testing::command_result global = mariadb().run_sql(
        "SELECT PRIVILEGE_TYPE FROM information_schema.USER_PRIVILEGES WHERE GRANTEE = \"'qm_clerk'@'127.0.0.1'\";");
    ASSERT_EQ(global.exit_code, 0) << global.errors;
    EXPECT_NE(global.output.find("PROCESS"), std::string::npos) << global.output << "\n" << sql;
}

// The password and the authentication string typed on a MySQL user's page
// reach the model (the generator needs them) and no text the user or an
// observer can read: the fields are masked, the Transactions pane and the
// settings and layout files do not hold them, nor does the log.
TEST_F(SecurityPagesProgramTest, APasswordTypedOnTheUserPageAppearsNowhereButInTheModel) {
    const QString model = examplePath("orders-mysql.nbx");
    QStringList logged;
    static QStringList* sink = nullptr;
    sink = &logged;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (sink != nullptr) sink->append(m);
    });
    start({model});
    opf::object* user = createInExplorer(type::user);
    ASSERT_NE(user, nullptr);
    CnubixPropPage* userPage = page("User");
    ASSERT_NE(userPage, nullptr);
    typeInto(controlOf<QLineEdit>(userPage, kName), "qm_secret_keeper");
    clickBox(controlOf<QRadioButton>(userPage, 2178));
    typeInto(controlOf<QLineEdit>(userPage, 2243), "Pw-7Zq!x");
    clickBox(controlOf<QRadioButton>(userPage, 2260));
    EXPECT_TRUE(controlOf<QLineEdit>(userPage, 2263)->isVisibleTo(userPage));
    EXPECT_EQ(controlOf<QLineEdit>(userPage, 2263)->echoMode(), QLineEdit::Password);
    typeInto(controlOf<QLineEdit>(userPage, 2261), "mysql_native_password");
    typeInto(controlOf<QLineEdit>(userPage, 2263), "AuthStr-9Kv");
    EXPECT_EQ(opf::value_of<std::string>(*user, 1297), "Pw-7Zq!x");
    EXPECT_EQ(opf::value_of<std::string>(*user, 1328), "AuthStr-9Kv");
    ASSERT_TRUE(frame().commands().run(shell::command::fileSave));

    explorer::TransactionHistoryPane* history = historyPane();
    ASSERT_NE(history, nullptr);
    history->expandAllBelowSelected();
    const QString historyText = history->outputText();
    EXPECT_TRUE(historyText.contains("qm_secret_keeper")) << "the pane shows the user's changes:\n"
                                                          << historyText.toStdString();
    // The program ends: what it keeps of the run (settings, layout) is written.
    app_->exitInstance();
    app_.reset();
    qInstallMessageHandler(previous);
    sink = nullptr;

    struct Reader {
        QString where;
        QString text;
    };
    std::vector<Reader> readers{{"the Transactions pane", historyText}, {"the log", logged.join('\n')}};
    // Every file of the case's folder but the model itself: settings, layout, recovery.
    QDirIterator files(folder_.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(".nbx")) continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) readers.push_back({path, QString::fromLatin1(file.readAll())});
    }
    QFile log(QDir::current().filePath("opf_logger.log"));
    if (log.open(QIODevice::ReadOnly)) readers.push_back({log.fileName(), QString::fromLatin1(log.readAll())});
    for (const Reader& reader : readers)
        for (const char* secret : {"Pw-7Zq!x", "AuthStr-9Kv"})
            EXPECT_FALSE(reader.text.contains(secret)) << secret << " in " << reader.where.toStdString();
}

}  // namespace
}  // namespace qm::program

// The pages of users, roles, their privileges and schemas in the real
// window: the template each database's user or role gets, the connection
// limit's texts, the authentication rows, the grids' ALL PRIVILEGES forms,
// the schema page by database, and edits the model refuses: rolled back,
// nothing left in the history, and said to the user.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "frame/main_frame.h"
#include "framework/binding/hyperlink.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/database.h"
#include "nbx/grants.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "security/privilege_grid.h"
#include "security/security_pages.h"
#include "security_page_driver.h"
#include "selection/selection_request.h"
#include "support/combo_list.h"
#include "support/window_fixture.h"
#include "security/user_privs_page.h"

namespace qm::pages {
namespace {

using shell::testing::WindowTest;
using namespace qm::pages::testing;
namespace type = nbx::meta_type;

constexpr std::uint32_t kConnectionLimit = 1316;

// Refuses changes of one kind as they are made (never their undo or redo).
class Refuse : public opf::observer {
public:
    explicit Refuse(std::uint32_t kind) : kind_(kind) {}
    bool notify(opf::subject&, const opf::message& msg) override { return msg.kind() != kind_ || !msg.flag_a(); }

private:
    std::uint32_t kind_;
};

class SecurityPagesTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerSecurityPages();
        WindowTest::SetUp();
    }
    CnubixPropSheet& sheet() const { return sheetOf(frame()); }
    QStringList tabs() const { return tabsOf(sheet()); }
    CnubixPropPage* page(const QString& caption) { return showTab(sheet(), caption); }
    opf::object* make(std::uint32_t objectType, opf::object* owner, const std::string& name) {
        return makeNamed(currentModel(), objectType, owner, name);
    }
    opf::object* root() const { return currentModel()->as_object(); }
    void select(opf::object* o) {
        frame().SelectObjects(shell::singleObjectRequest({o}));
        QApplication::processEvents();
    }
    void typeInto(QLineEdit* edit, const QString& text) { testing::typeInto(frame(), edit, text); }
    void pickOnNew(CnubixPropPage* privileges, const QStringList& names) {
        answerNext(pickTargets(names));
        QTest::mouseClick(controlOf<QPushButton>(privileges, 2245), Qt::LeftButton);
        QApplication::processEvents();
    }
    // The Privileges page of a new role READER, selected.
    CPPUserPrivs* privilegesOfNewRole(opf::object*& role) {
        role = make(type::role, root(), "READER");
        EXPECT_NE(role, nullptr);
        if (role == nullptr) return nullptr;
        select(role);
        return qobject_cast<CPPUserPrivs*>(page("Privileges"));
    }
    int undoCount() const { return undoCountOf(currentModel()); }
    static std::vector<int> shownOf(CnubixPropPage* p, const std::vector<int>& ids) { return shownControls(p, ids); }
    std::vector<std::int32_t> sysKinds(const opf::object* holder) const {
        std::vector<std::int32_t> kinds;
        for (const opf::object* g : nbx::NBXGrants::grantsOf(holder, type::system_privilege))
            kinds.push_back(nbx::NBXGrants::sysPrivKind(g));
        std::sort(kinds.begin(), kinds.end());
        return kinds;
    }
};

// --- the role and user page -----------------------------------------------------------------

struct TemplateCase {
    const char* file;
    std::uint32_t objectType;
    int templateId;
    const char* caption;
    std::vector<int> shown;  // of every control the templates have beyond name, template and Generate
};
const std::vector<int> kTemplateControls = {2244, 2178, 2177, 2179, 2180, 2252, 2260, 1594, 1879, 1880, 2255,
                                            2256, 1905, 1603, 1607, 2257, 1588, 1589, 2259, 1609, 1590};

class RoleTemplateTest : public SecurityPagesTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(RoleTemplateTest, TheDatabaseAndTheKindChooseTheLayout) {
    const TemplateCase& c = GetParam();
    start({examplePath(c.file)});
    opf::object* holder = make(c.objectType, root(), "HOLDER");
    ASSERT_NE(holder, nullptr);
    select(holder);
    EXPECT_EQ(tabs().mid(0, 2), QStringList({c.caption, "Privileges"}));
    CnubixPropPage* first = page(c.caption);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->templateId(), c.templateId);
    // An unset Authorization Type checks no button and shows no authentication edit.
    std::vector<int> expected = c.shown;
    std::sort(expected.begin(), expected.end());
    std::vector<int> shown = shownOf(first, kTemplateControls);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);
    for (int id : {1808, 1877, 1573}) EXPECT_NE(first->control(id), nullptr) << id;
    screenshot(QString("security-role-template-%1").arg(c.templateId));
}

INSTANTIATE_TEST_SUITE_P(
    Families, RoleTemplateTest,
    ::testing::Values(TemplateCase{"orders-postgresql.nbx", type::role, 1800, "Role", {1603, 1607, 2257, 1588, 1589}},
                      // PostgreSQL's users take no connection limit nor password: the rows below close up.
                      TemplateCase{"orders-postgresql.nbx", type::user, 1800, "Role", {1603, 1607, 1589}},
                      TemplateCase{"orders-mysql.nbx", type::user, 1801, "User", {2244, 2178, 2260, 2259, 1609, 1590}},
                      TemplateCase{"orders-mysql.nbx", type::role, 1795, "Role", {2244, 2178, 2177, 2179, 2180}},
                      TemplateCase{"orders-oracle.nbx", type::user, 1796, "User",
                                   {2244, 2178, 2179, 2180, 1594, 1879, 1880}},
                      TemplateCase{"orders-sqlserver.nbx", type::user, 1798, "User", {2244, 2178, 2252, 2255, 2256}},
                      TemplateCase{"orders-sqlserver.nbx", type::role, 1799, "Role", {1905}}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) {
        return std::to_string(info.param.templateId) + (info.param.objectType == type::user ? "User" : "Role");
    });

// What the connection limit keeps of a typed text, over a role limited to 10.
struct LimitCase {
    const char* typed;
    std::int32_t kept;  // 0: no value
    bool refused;
};
class ConnectionLimitTest : public SecurityPagesTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ConnectionLimitTest, TheTypedTextIsKeptOrRefused) {
    const LimitCase& c = GetParam();
    start({examplePath("orders-postgresql.nbx")});
    opf::object* role = make(type::role, root(), "LIMITED");
    ASSERT_TRUE(role != nullptr);
    select(role);
    CnubixPropPage* rolePage = page("Role");
    ASSERT_NE(rolePage, nullptr);
    EXPECT_GT(rolePage->tabImage(), 1) << "the role's own picture on its tab";
    auto* edit = controlOf<QLineEdit>(rolePage, 2257);
    typeInto(edit, "10");
    ASSERT_EQ(opf::value_of<opf::long_int>(*role, kConnectionLimit).v, 10);
    const int undos = undoCount();
    const std::size_t messagesBefore = messages().size();
    typeInto(edit, c.typed);
    if (c.refused) {
        EXPECT_EQ(opf::value_of<opf::long_int>(*role, kConnectionLimit).v, 10) << "a refused text changes nothing";
        EXPECT_EQ(undoCount(), undos);
        EXPECT_EQ(messages().size(), messagesBefore + 1) << "the refusal is said";
        EXPECT_EQ(edit->text(), "10") << "the page shows the model's value again";
    } else if (c.kept == 0) {
        EXPECT_FALSE(role->has_local_property(kConnectionLimit));
    } else {
        EXPECT_EQ(opf::value_of<opf::long_int>(*role, kConnectionLimit).v, c.kept);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ConnectionLimitTest,
                         ::testing::Values(LimitCase{"25", 25, false}, LimitCase{"unlimited", -1, false},
                                           LimitCase{"<unlimited>", -1, false}, LimitCase{"-1", -1, false},
                                           LimitCase{"0", 0, false}, LimitCase{"", 0, false},
                                           LimitCase{"lots", 0, true}, LimitCase{"12abc", 0, true},
                                           LimitCase{"99999999999", 0, true}, LimitCase{"-5", 0, true}));

// Each way of authenticating a MySQL user shows its own edits, and Require
// None turns the other requirements off.
TEST_F(SecurityPagesTest, TheChosenAuthenticationShowsItsEditsAndRequireNoneDisablesTheOthers) {
    start({examplePath("orders-mysql.nbx")});
    opf::object* user = make(type::user, root(), "CLERK");
    ASSERT_NE(user, nullptr);
    select(user);
    CnubixPropPage* userPage = page("User");
    struct Way {
        int radio;
        std::int16_t value;
        std::vector<int> shown;
    };
    for (const Way& way : {Way{2178, 1, {2243}}, Way{2260, 6, {2261, 2263}}}) {
        clickBox(controlOf<QRadioButton>(userPage, way.radio));
        EXPECT_EQ(opf::value_of<std::int16_t>(*user, 1290), way.value);
        EXPECT_EQ(shownOf(userPage, {2243, 2261, 2263}), way.shown) << way.radio;
        EXPECT_EQ(controlOf<QWidget>(userPage, 2262)->isEnabled(), way.value == 6);
    }
    for (int id : {2243, 2263}) EXPECT_EQ(controlOf<QLineEdit>(userPage, id)->echoMode(), QLineEdit::Password) << id;
    clickBox(controlOf<QCheckBox>(userPage, 1609));
    EXPECT_TRUE(opf::value_of<bool>(*user, 1329));
    for (int id : {1610, 1611, 2265, 2266, 2267}) EXPECT_FALSE(controlOf<QWidget>(userPage, id)->isEnabled()) << id;
    currentModel()->undo();
    QApplication::processEvents();
    for (int id : {1610, 1611, 2265, 2266, 2267}) EXPECT_TRUE(controlOf<QWidget>(userPage, id)->isEnabled()) << id;
    screenshot("security-mysql-user-plugin");
}

// A role identified by a package lists only its package until the list is
// first dropped down; then every package of the model is offered, and the
// one chosen is the role's, one undoable edit.
TEST_F(SecurityPagesTest, ThePackageListIsFilledWhenItIsFirstDroppedDown) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* first = make(type::package, root(), "PKG_A");
    opf::object* second = make(type::package, root(), "PKG_B");
    opf::object* role = make(type::role, root(), "CLERK");
    ASSERT_TRUE(first != nullptr && second != nullptr && role != nullptr);
    {
        opf::transaction_object identify(currentModel(), "Identify Role");
        ASSERT_TRUE(role->set_property(1290, opf::short_property(2)));
        ASSERT_TRUE(role->set_property(1291, opf::reference_property(second)));
        ASSERT_TRUE(identify.commit());
    }
    select(role);
    CnubixPropPage* rolePage = page("Role");
    ASSERT_NE(rolePage, nullptr);
    auto* packages = controlOf<QComboBox>(rolePage, 2050);
    ASSERT_NE(packages, nullptr);
    EXPECT_EQ(packages->count(), 1) << "only the role's package before the list drops down";
    EXPECT_EQ(packages->currentText(), "PKG_B");
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    const int undos = undoCount();
    // The press that drops the list down fills it; the user then clicks a row.
    QTest::mouseClick(packages, Qt::LeftButton);
    QAbstractItemView* list = packages->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); })) << "the list drops down";
    EXPECT_EQ(packages->count(), 2) << "every package once the list drops down";
    EXPECT_EQ(packages->currentText(), "PKG_B");
    const QModelIndex row = list->model()->index(packages->findText("PKG_A"), 0);
    list->scrollTo(row);
    ASSERT_TRUE(QTest::qWaitFor([list, row] { return list->visualRect(row).height() > 2; }));
    // A list dropped down by a press takes no click until a double click's
    // time has passed (the press may be dragged onto a row instead).
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(row).intersected(list->viewport()->rect()).center());
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->window()->isVisible(); })) << "the click closes the list";
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<opf::object*>(*role, 1291, nullptr), first);
    EXPECT_EQ(undoCount(), undos + 1);
    screenshot("security-oracle-role-package");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(packages->currentText(), "PKG_B") << "the list follows the undo";
}

// A role's option that the model refuses keeps nothing, leaves no
// transaction and is said; the box shows the model's value again.
TEST_F(SecurityPagesTest, ARefusedRoleOptionIsRolledBackAndSaid) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* role = make(type::role, root(), "GUARDED");
    ASSERT_NE(role, nullptr);
    select(role);
    CnubixPropPage* rolePage = page("Role");
    auto* login = controlOf<QCheckBox>(rolePage, 1607);
    const int undos = undoCount();
    const std::size_t messagesBefore = messages().size();
    Refuse refuse(opf::message_kind::property_set);
    ASSERT_TRUE(role->attach(&refuse));
    clickBox(login);
    EXPECT_TRUE(role->detach(&refuse));
    EXPECT_FALSE(opf::value_of<bool>(*role, 1315));
    EXPECT_EQ(undoCount(), undos);
    ASSERT_EQ(messages().size(), messagesBefore + 1);
    EXPECT_TRUE(messages().back().contains("refused")) << messages().back().toStdString();
    EXPECT_FALSE(login->isChecked()) << "the box shows the model's value again";
}

// With two Oracle users selected the name shows the first one's and is
// disabled; the default tablespace goes to the first user only, the profile
// to both.
TEST_F(SecurityPagesTest, TwoUsersShareTheProfileButOnlyTheFirstTakesTheTablespace) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* first = make(type::user, root(), "FIRST");
    opf::object* second = make(type::user, root(), "SECOND");
    opf::object* space = make(37, root(), "USERS_TS");
    opf::object* profile = make(345, root(), "CLERKS");
    ASSERT_TRUE(first != nullptr && second != nullptr && space != nullptr && profile != nullptr);
    frame().SelectObjects(shell::singleObjectRequest({first, second}));
    QApplication::processEvents();
    CnubixPropPage* userPage = page("User");
    ASSERT_NE(userPage, nullptr);
    auto* name = controlOf<QLineEdit>(userPage, 1808);
    EXPECT_EQ(name->text(), "FIRST");
    EXPECT_FALSE(name->isEnabled());
    choose(controlOf<QComboBox>(userPage, 1594), "USERS_TS");
    EXPECT_EQ(opf::value_of<opf::object*>(*first, 131, nullptr), space);
    EXPECT_EQ(opf::value_of<opf::object*>(*second, 131, nullptr), nullptr);
    EXPECT_EQ(lastUndoName(), "Set User Default Tablespace");
    CnubixHyperlink* link = CnubixHyperlink::attachTo(userPage->control(1593));
    ASSERT_NE(link, nullptr) << "the label is a link";
    EXPECT_EQ(link->targetObject(), nullptr) << "the users differ: the link points nowhere";
    choose(controlOf<QComboBox>(userPage, 1880), "CLERKS");
    EXPECT_EQ(opf::value_of<opf::object*>(*first, 1375, nullptr), profile);
    EXPECT_EQ(opf::value_of<opf::object*>(*second, 1375, nullptr), profile);
    EXPECT_EQ(lastUndoName(), "Set User Profile");
    EXPECT_EQ(CnubixHyperlink::attachTo(userPage->control(2250))->targetObject(), profile)
        << "the profile's link shows the profile both share";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<opf::object*>(*second, 1375, nullptr), nullptr);
    screenshot("security-oracle-two-users");
}

// --- the privileges page ------------------------------------------------------------------------

// Granting ALL PRIVILEGES to an Oracle user grants every privilege of the list
// and shows them as one checked row; unchecking it lists them one by one and
// revokes nothing.
TEST_F(SecurityPagesTest, AllSystemPrivilegesShowAsOneRowUntilTheRowIsUnchecked) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* user = make(type::user, root(), "ADMIN");
    ASSERT_NE(user, nullptr);
    select(user);
    auto* privileges = qobject_cast<CPPUserPrivs*>(page("Privileges"));
    ASSERT_NE(privileges, nullptr);
    PrivilegeGrid* grid = privileges->systemGrid();
    const std::uint32_t db = nbx::NBXModel::databaseType(currentModel());
    const int listed = grid->rowCount();
    const auto kinds = nbx::NBXDatabase::sysPrivs(db);
    EXPECT_EQ(listed, std::count_if(kinds.begin(), kinds.end(), [](std::uint32_t k) { return k != 0; }))
        << "every kind but None";
    clickCell(grid, rowWithText(grid, CPPUserPrivs::sysName, "ALL PRIVILEGES"), CPPUserPrivs::sysCheck);
    std::vector<std::int32_t> all;
    for (std::uint32_t kind : nbx::NBXDatabase::allPrivsSysPrivs(db)) all.push_back(static_cast<std::int32_t>(kind));
    std::sort(all.begin(), all.end());
    EXPECT_EQ(sysKinds(user), all);
    ASSERT_GT(grid->rowCount(), 0);
    EXPECT_EQ(grid->textAt(0, CPPUserPrivs::sysName), "ALL PRIVILEGES");
    EXPECT_TRUE(grid->isChecked(0, CPPUserPrivs::sysCheck));
    const auto others = nbx::NBXDatabase::nonAllPrivsSysPrivs(db);
    EXPECT_EQ(grid->rowCount(), 1 + std::count_if(others.begin(), others.end(), [](std::uint32_t k) { return k != 0; }))
        << "ALL PRIVILEGES, then the privileges it does not stand for";
    screenshot("security-all-system-privileges");
    const int undos = undoCount();
    clickCell(grid, 0, CPPUserPrivs::sysCheck);
    EXPECT_EQ(sysKinds(user), all) << "unchecking the row revokes nothing";
    EXPECT_EQ(undoCount(), undos);
    EXPECT_EQ(grid->rowCount(), listed) << "every privilege has its own row again";
    const int session = rowWithText(grid, CPPUserPrivs::sysName, "CREATE SESSION");
    ASSERT_GE(session, 0);
    EXPECT_TRUE(grid->isChecked(session, CPPUserPrivs::sysCheck));
    clickCell(grid, session, CPPUserPrivs::sysCheck);
    EXPECT_EQ(sysKinds(user).size(), all.size() - 1) << "now revoked one by one";
}

// "Only Show Selected" above the system privileges and above the roles
// lists only what the user holds; unchecked, every privilege or role again.
struct OnlySelectedCase {
    const char* name;
    int box;
    PrivilegeGrid* (CPPUserPrivs::*grid)() const;
    int grantColumn;
    const char* granted;  // the row clicked to grant
};
class OnlySelectedTest : public SecurityPagesTest, public ::testing::WithParamInterface<OnlySelectedCase> {};

TEST_P(OnlySelectedTest, TheBoxListsOnlyWhatIsHeld) {
    const OnlySelectedCase& c = GetParam();
    start({examplePath("orders-oracle.nbx")});
    opf::object* user = make(type::user, root(), "CLERK");
    make(type::role, root(), "AUDIT");
    make(type::role, root(), "BILLING");
    ASSERT_NE(user, nullptr);
    select(user);
    auto* privileges = qobject_cast<CPPUserPrivs*>(page("Privileges"));
    ASSERT_NE(privileges, nullptr);
    PrivilegeGrid* grid = (privileges->*c.grid)();
    const int all = grid->rowCount();
    ASSERT_GT(all, 1);
    clickCell(grid, rowWithText(grid, 1, c.granted), c.grantColumn);
    ASSERT_TRUE(grid->isChecked(rowWithText(grid, 1, c.granted), c.grantColumn));
    clickBox(controlOf<QCheckBox>(privileges, c.box));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->textAt(0, 1), c.granted);
    EXPECT_TRUE(grid->isChecked(0, c.grantColumn));
    clickBox(controlOf<QCheckBox>(privileges, c.box));
    EXPECT_EQ(grid->rowCount(), all);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, OnlySelectedTest,
    ::testing::Values(OnlySelectedCase{"SystemPrivileges", 1603, &CPPUserPrivs::systemGrid, 0, "CREATE SESSION"},
                      OnlySelectedCase{"Roles", 1605, &CPPUserPrivs::rolesGrid, 0, "BILLING"}),
    [](const ::testing::TestParamInfo<OnlySelectedCase>& info) { return std::string(info.param.name); });

// ALL PRIVILEGES on a table stands for every privilege held on it: one row;
// a single privilege chosen on that row lists them one per row without
// changing the model, and deleting the row revokes them all at once.
TEST_F(SecurityPagesTest, AllObjectPrivilegesOnATableAreOneRowThatExpandsAndDeletesWhole) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* role = nullptr;
    CPPUserPrivs* privileges = privilegesOfNewRole(role);
    ASSERT_NE(privileges, nullptr);
    PrivilegeGrid* grid = privileges->objectGrid();
    pickOnNew(privileges, {"ORDERS"});
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->textAt(0, CPPUserPrivs::objObject), "ORDERS");
    EXPECT_EQ(grid->item(0, CPPUserPrivs::objObject)->toolTip(), "ORDERS - click to change");
    choose(privilegeChoice(grid, 0), "ALL PRIVILEGES");
    const std::size_t held = nbx::NBXGrants::grantsOf(role, type::object_privilege).size();
    ASSERT_GT(held, 1u);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(privilegeChoice(grid, 0)->currentText(), "ALL PRIVILEGES");
    const int undos = undoCount();
    choose(privilegeChoice(grid, 0), "SELECT");
    EXPECT_EQ(undoCount(), undos) << "the model keeps every privilege";
    EXPECT_EQ(grid->rowCount(), static_cast<int>(held));
    privileges->fillObjectPrivileges();
    ASSERT_EQ(grid->rowCount(), 1) << "the next fill shows the one row again";
    grid->selectRow(0);
    QTest::mouseClick(controlOf<QPushButton>(privileges, 2246), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(nbx::NBXGrants::grantsOf(role, type::object_privilege).empty());
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(undoCount(), undos + 1) << "one transaction removes them all";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXGrants::grantsOf(role, type::object_privilege).size(), held);
    EXPECT_EQ(grid->rowCount(), 1);
}

// A new object privilege waits at the end of the grid, its Privilege still
// to choose, wherever its object sorts; the next fill puts it in its place.
TEST_F(SecurityPagesTest, ANewObjectPrivilegeWaitsAtTheEndUntilTheNextFill) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(make(type::table, root(), "ACCOUNTS"), nullptr);
    opf::object* role = nullptr;
    CPPUserPrivs* privileges = privilegesOfNewRole(role);
    ASSERT_NE(privileges, nullptr);
    PrivilegeGrid* grid = privileges->objectGrid();
    pickOnNew(privileges, {"ORDERS"});
    choose(privilegeChoice(grid, 0), "SELECT");
    pickOnNew(privileges, {"ACCOUNTS"});
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->textAt(0, CPPUserPrivs::objObject), "ORDERS");
    EXPECT_EQ(grid->textAt(1, CPPUserPrivs::objObject), "ACCOUNTS");
    EXPECT_EQ(privilegeChoice(grid, 1)->currentIndex(), -1) << "no kind chosen yet";
    EXPECT_EQ(privilegeChoice(grid, 0)->currentText(), "SELECT");
    privileges->refresh(0);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->textAt(0, CPPUserPrivs::objObject), "ACCOUNTS");
    EXPECT_EQ(grid->textAt(1, CPPUserPrivs::objObject), "ORDERS");
}

// The Object column names the table as the database qualifies it: behind
// its schema where the database has schemas and the table is in one. On SQL
// Server the State column offers the translator's texts and a choice there
// is the privilege's State.
struct GrantedOnCase {
    const char* name;
    const char* file;
    bool inSchema;
    const char* shown;       // the Object column's text
    const char* stateChoice;  // SQL Server: the State chosen; null: With Grant instead
    std::int16_t state;       // the State that choice stores
};

class GrantedOnTest : public SecurityPagesTest, public ::testing::WithParamInterface<GrantedOnCase> {};

TEST_P(GrantedOnTest, TheObjectShowsItsSchemaAndTheStateIsChosenAmongTheTranslatorsTexts) {
    const GrantedOnCase& c = GetParam();
    start({examplePath(c.file)});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    if (c.inSchema) {
        opf::object* sales = make(type::schema, root(), "SALES");
        ASSERT_NE(sales, nullptr);
        opf::transaction_object placing(currentModel(), "Place Table");
        ASSERT_TRUE(orders->set_property(54, opf::reference_property(sales)));
        ASSERT_TRUE(placing.commit());
    }
    opf::object* role = nullptr;
    CPPUserPrivs* privileges = privilegesOfNewRole(role);
    ASSERT_NE(privileges, nullptr);
    PrivilegeGrid* grid = privileges->objectGrid();
    pickOnNew(privileges, {"ORDERS"});
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->textAt(0, CPPUserPrivs::objObject), c.shown);
    EXPECT_EQ(grid->item(0, CPPUserPrivs::objObject)->toolTip(), QString(c.shown) + " - click to change");
    auto* states = qobject_cast<QComboBox*>(grid->cellWidget(0, CPPUserPrivs::objGrant));
    if (c.stateChoice == nullptr) {
        EXPECT_EQ(states, nullptr) << "With Grant is a check box";
        return;
    }
    ASSERT_NE(states, nullptr);
    QStringList offered;
    for (int i = 0; i < states->count(); ++i) offered << states->itemText(i);
    EXPECT_EQ(offered, QStringList({"Grant", "Grant w/Grant", "Deny", "Revoke"}));
    EXPECT_EQ(states->currentText(), "Grant");
    const std::vector<opf::object*> held = nbx::NBXGrants::grantsOf(role, type::object_privilege);
    ASSERT_EQ(held.size(), 1u);
    choose(states, c.stateChoice);
    EXPECT_EQ(opf::value_of<std::int16_t>(*held.front(), 1283), c.state);
    auto* shown = qobject_cast<QComboBox*>(grid->cellWidget(0, CPPUserPrivs::objGrant));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->currentText(), c.stateChoice);
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int16_t>(*held.front(), 1283), 0);
    shown = qobject_cast<QComboBox*>(grid->cellWidget(0, CPPUserPrivs::objGrant));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->currentText(), "Grant") << "undo shows the State restored";
}

INSTANTIATE_TEST_SUITE_P(
    Databases, GrantedOnTest,
    ::testing::Values(GrantedOnCase{"postgresql_schema", "orders-postgresql.nbx", true, "SALES.ORDERS", nullptr, 0},
                      GrantedOnCase{"postgresql", "orders-postgresql.nbx", false, "ORDERS", nullptr, 0},
                      GrantedOnCase{"sqlserver_deny", "orders-sqlserver.nbx", true, "SALES.ORDERS", "Deny", 2},
                      GrantedOnCase{"sqlserver_revoke", "orders-sqlserver.nbx", false, "ORDERS", "Revoke", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// An edit of the grids that the model refuses keeps nothing, leaves no
// transaction behind and says so (a refusal is never passed off as done).
struct RefusalCase {
    const char* name;
    const char* file;
    std::uint32_t refusedKind;  // refused on the user, or on its first grant with `onGrant`
    bool onGrant;
    std::function<void(SecurityPagesTest&, opf::object* user)> prepare;
    std::function<void(SecurityPagesTest&, CPPUserPrivs&)> act;
};



class RefusedGrantTest : public SecurityPagesTest, public ::testing::WithParamInterface<RefusalCase> {
public:
    // What the user holds: its grants, each as its type and kind or role.
    static std::vector<std::string> holdings(const opf::object* user) {
        std::vector<std::string> out;
        for (const opf::object* g : user->children())
            out.push_back(std::to_string(g->type()) + ":" + std::to_string(opf::value_of<std::int32_t>(*g, 1288)) +
                          ":" + std::to_string(opf::value_of<bool>(*g, 1289)));
        return out;
    }
    using SecurityPagesTest::pickOnNew;
    void grantSession(opf::object* user) {
        opf::transaction_object change(currentModel(), "Grant");
        opf::object* grant = opf::framework::instance().create_object(type::system_privilege, user);
        ASSERT_NE(grant, nullptr);
        const int kind = sessionKind();
        ASSERT_TRUE(grant->set_property(1288, opf::int_property(kind)));
        ASSERT_TRUE(change.commit());
    }
    int sessionKind() const {
        for (std::uint32_t kind : nbx::NBXDatabase::sysPrivs(nbx::NBXModel::databaseType(currentModel())))
            if (nbx::NBXGrants::sysPrivKeyword(static_cast<int>(kind)) == "CREATE SESSION")
                return static_cast<int>(kind);
        return 0;
    }
};

TEST_P(RefusedGrantTest, NothingIsKeptAndTheRefusalIsSaid) {
    const RefusalCase& c = GetParam();
    start({examplePath(c.file)});
    opf::object* user = make(type::user, root(), "CLERK");
    ASSERT_NE(user, nullptr);
    make(type::user, root(), "OTHER");
    c.prepare(*this, user);
    select(user);
    auto* privileges = qobject_cast<CPPUserPrivs*>(page("Privileges"));
    ASSERT_NE(privileges, nullptr);
    const std::vector<std::string> before = holdings(user);
    const int undos = undoCount();
    const std::size_t messagesBefore = messages().size();
    Refuse refuse(c.refusedKind);
    opf::object* watched = user;
    if (c.onGrant) {
        const std::vector<opf::object*> grants = user->children();
        ASSERT_FALSE(grants.empty());
        watched = grants.front();
    }
    ASSERT_TRUE(watched->attach(&refuse));
    c.act(*this, *privileges);
    EXPECT_TRUE(watched->detach(&refuse));
    EXPECT_EQ(holdings(user), before);
    EXPECT_EQ(undoCount(), undos) << "no transaction is left behind";
    ASSERT_EQ(messages().size(), messagesBefore + 1) << messages().join('\n').toStdString();
    EXPECT_TRUE(messages().back().contains("refused")) << messages().back().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RefusedGrantTest,
    ::testing::Values(
        RefusalCase{"GrantSystemPrivilege", "orders-oracle.nbx", opf::message_kind::child_add, false, [](SecurityPagesTest&, opf::object*) {},
                    [](SecurityPagesTest&, CPPUserPrivs& p) {
                        PrivilegeGrid* grid = p.systemGrid();
                        clickCell(grid, rowWithText(grid, 1, "CREATE SESSION"), 0);
                    }},
        RefusalCase{"RevokeSystemPrivilege", "orders-oracle.nbx", opf::message_kind::obj_pre_delete, true,
                    [](SecurityPagesTest& t, opf::object* user) { static_cast<RefusedGrantTest&>(t).grantSession(user); },
                    [](SecurityPagesTest&, CPPUserPrivs& p) {
                        PrivilegeGrid* grid = p.systemGrid();
                        clickCell(grid, rowWithText(grid, 1, "CREATE SESSION"), 0);
                    }},
        RefusalCase{"SetWithAdmin", "orders-oracle.nbx", opf::message_kind::property_set, true,
                    [](SecurityPagesTest& t, opf::object* user) { static_cast<RefusedGrantTest&>(t).grantSession(user); },
                    [](SecurityPagesTest&, CPPUserPrivs& p) {
                        PrivilegeGrid* grid = p.systemGrid();
                        clickCell(grid, rowWithText(grid, 1, "CREATE SESSION"), 2);
                    }},
        RefusalCase{"GrantProxy", "orders-mysql.nbx", opf::message_kind::child_add, false, [](SecurityPagesTest&, opf::object*) {},
                    [](SecurityPagesTest&, CPPUserPrivs& p) {
                        PrivilegeGrid* grid = p.rolesGrid();
                        clickCell(grid, rowWithText(grid, 1, "OTHER", true), 0);
                    }},
        RefusalCase{"AddObjectPrivilege", "orders-mysql.nbx", opf::message_kind::child_add, false, [](SecurityPagesTest&, opf::object*) {},
                    [](SecurityPagesTest& t, CPPUserPrivs& p) {
                        static_cast<RefusedGrantTest&>(t).pickOnNew(&p, {"ORDERS", "PRODUCT"});
                    }}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// --- the schema page ------------------------------------------------------------------------------

struct SchemaCase {
    const char* file;
    int templateId;
    std::vector<int> shown;  // of the name, character set, collation, owner and Generate
};
class SchemaPageTest : public SecurityPagesTest, public ::testing::WithParamInterface<SchemaCase> {};

TEST_P(SchemaPageTest, TheDatabaseChoosesWhatTheSchemaPageEdits) {
    const SchemaCase& c = GetParam();
    start({examplePath(c.file)});
    opf::object* schema = make(type::schema, root(), "SALES");
    ASSERT_NE(schema, nullptr);
    select(schema);
    CnubixPropPage* schemaPage = sheet().count() > 0 ? qobject_cast<CnubixPropPage*>(sheet().widget(0)) : nullptr;
    ASSERT_NE(schemaPage, nullptr) << tabs().join(',').toStdString();
    EXPECT_EQ(schemaPage->templateId(), c.templateId);
    EXPECT_EQ(shownOf(schemaPage, {1808, 1050, 1051, 1905, 1573}), c.shown);
    typeInto(controlOf<QLineEdit>(schemaPage, 1808), "BILLING");
    EXPECT_EQ(opf::value_of<std::string>(*schema, 1), "BILLING");
    screenshot(QString("security-schema-%1").arg(c.templateId));
}

INSTANTIATE_TEST_SUITE_P(Families, SchemaPageTest,
                         ::testing::Values(SchemaCase{"orders-postgresql.nbx", 1431, {1808}},
                                           SchemaCase{"orders-mysql.nbx", 1431, {1808, 1050, 1051}},
                                           SchemaCase{"orders-sqlserver.nbx", 1540, {1808, 1905, 1573}},
                                           SchemaCase{"orders-oracle.nbx", 1555, {1808, 1573}}),
                         [](const ::testing::TestParamInfo<SchemaCase>& info) {
                             return std::to_string(info.param.templateId) +
                                    QString(info.param.file).section('-', 1).section('.', 0, 0).toStdString();
                         });

// Choosing a character set for a MySQL database lists that set's collations.
TEST_F(SecurityPagesTest, TheCollationsFollowTheChosenCharacterSet) {
    start({examplePath("orders-mysql.nbx")});
    std::vector<opf::object*> sets;
    opf::children_by_type(root(), sets, 174);
    opf::object* set = nullptr;
    for (opf::object* s : sets)
        if (s->children().size() > 1) set = s;
    if (set == nullptr) set = make(174, root(), "latin7");
    ASSERT_NE(set, nullptr);
    if (set->children().empty()) make(173, set, "latin7_general_ci");
    opf::object* schema = make(type::schema, root(), "SHOP");
    select(schema);
    CnubixPropPage* schemaPage = qobject_cast<CnubixPropPage*>(sheet().widget(0));
    ASSERT_NE(schemaPage, nullptr);
    auto* collations = controlOf<QComboBox>(schemaPage, 1051);
    auto* charSets = controlOf<QComboBox>(schemaPage, 1050);
    int index = -1;
    for (int i = 0; i < charSets->count(); ++i)
        if (charSets->itemData(i).value<void*>() == set) index = i;
    ASSERT_GE(index, 0);
    choose(charSets, charSets->itemText(index));
    EXPECT_EQ(opf::value_of<opf::object*>(*schema, 620, nullptr), set);
    std::vector<opf::object*> ofSet;
    opf::children_by_type(set, ofSet, 173);
    EXPECT_EQ(collations->count(), static_cast<int>(ofSet.size()));
}

}  // namespace
}  // namespace qm::pages

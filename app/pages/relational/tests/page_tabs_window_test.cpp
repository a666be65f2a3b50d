// The tabs of the table pages in the real window: the picture each page's
// tab shows, the help topic F1 opens on the page, the width below which the
// page scrolls sideways; and the check row of a column that deep
// inheritance brought from a table template.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include "constraints/constraint_pages.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "indexes/index_pages.h"
#include "nbx/deep_inheritance.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "page_driving.h"
#include "relational/relational_pages.h"
#include "settings/settings_store.h"
#include "support/address_catcher.h"
#include "support/window_fixture.h"
#include "table_objects/table_object_pages.h"

namespace qm::pages {
namespace {

using shell::testing::AddressCatcher;
using shell::testing::WindowTest;

constexpr std::uint32_t kTableType = 6;
constexpr std::uint32_t kColumnType = 7;
constexpr std::uint32_t kColumnCheckType = 47;
constexpr std::uint32_t kIndexType = 11;
constexpr std::uint32_t kTableCheckType = 46;
constexpr std::uint32_t kNotNullType = 300;
constexpr std::uint32_t kTableTemplateType = 97;

class PageTabsTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerRelationalPages();
        registerConstraintPages();
        registerTableObjectPages();
        registerIndexPages();
        WindowTest::SetUp();
        QDesktopServices::setUrlHandler("file", &catcher_, "open");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler("file");
        WindowTest::TearDown();
    }
    void click(const QStringList& path, Qt::KeyboardModifiers keys = {}) {
        clickObjectPath(path, keys);
        QApplication::processEvents();
    }
    CnubixPropPage* page(const QString& caption) { return testing::pageOf(frame(), caption); }
    // The installation folder is the case's, with these help pages.
    void installTabsHelpPages(const QStringList& pages) {
        shell::settings().writeString({}, "InstallDir", folder_.path());
        ASSERT_TRUE(QDir(folder_.path()).mkpath("help"));
        for (const QString& name : pages) {
            QFile file(folder_.filePath("help/" + name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<html><body>" + name.toUtf8() + "</body></html>");
        }
    }
    // The help page F1 opened last, as a file name.
    QString lastOpenedTopic() const {
        return catcher_.opened.isEmpty() ? QStringLiteral("<nothing>")
                                         : QFileInfo(catcher_.opened.back().toLocalFile()).fileName();
    }
    // Puts the focus on the first control of the page that takes it and
    // presses F1 there, as the user does.
    void pressF1On(CnubixPropPage* p) {
        ASSERT_NE(p, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QWidget* target = nullptr;
        for (QWidget* w : p->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus &&
                (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QAbstractItemView*>(w) != nullptr)) {
                target = w;
                break;
            }
        ASSERT_NE(target, nullptr) << "nothing on the page takes the focus";
        target->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QApplication::processEvents();
    }
    opf::object* ordersColumn(const std::string& name) const {
        opf::object* t = tableNamed("ORDERS");
        return t != nullptr ? opf::child_by_name(t, name, kColumnType) : nullptr;
    }
    // An index or a table check on ORDERS, made as a fixture.
    void makeOrdersChild(std::uint32_t type, const std::string& name) {
        opf::transaction_object transaction(currentModel(), "Fixture Child");
        opf::object* child = opf::framework::instance().create_object(type, tableNamed("ORDERS"));
        ASSERT_NE(child, nullptr);
        ASSERT_TRUE(child->set_property(1, opf::string_property(name)));
        ASSERT_TRUE(transaction.commit());
    }
    // A check on ORDERED_ON typed on its Column page, then its own page.
    void openOrderedOnCheck() {
        click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
        CnubixPropPage* col = page("Column");
        ASSERT_NE(col, nullptr);
        testing::typeText(frame(), testing::controlOf<QLineEdit>(col, 1656), "ORDERED_ON IS NOT NULL");
        const opf::object* check = ordersColumn("ORDERED_ON")->child_at(kColumnCheckType, 0);
        ASSERT_NE(check, nullptr) << "the typed check made no constraint";
        click({"Tables", "ORDERS", "Columns", "ORDERED_ON", "Column Check Constraints",
               QString::fromStdString(opf::object_name(check))});
    }

    AddressCatcher catcher_;
};

// What the explorer's click shows, and what the page's tab should be.
enum class Shown { table, column, key, index, columnCheck, tableCheck, notNull };
struct TabCase {
    const char* file;
    Shown shown;
    const char* caption;
    // The tab's picture: of this type's objects, else the fixed one.
    std::uint32_t imageOfType;
    int image;
    // The help page F1 opens on the page: its own, or the window's default.
    const char* topic;
    // How narrow the page gets before it scrolls sideways (0: it never does).
    int minWidth;
};
const TabCase kTabCases[] = {
    {"orders-postgresql.nbx", Shown::table, "Table", kTableType, 0, "446.htm", 250},
    {"orders-postgresql.nbx", Shown::column, "Column", kColumnType, 0, "index.htm", 250},
    {"orders-postgresql.nbx", Shown::key, "Key", 0, 41, "index.htm", 0},
    {"orders-postgresql.nbx", Shown::key, "Members", 0, 32, "index.htm", 0},
    {"orders-postgresql.nbx", Shown::index, "Index", 0, 9, "index.htm", 0},
    {"orders-postgresql.nbx", Shown::index, "Members", 0, 32, "index.htm", 0},
    {"orders-postgresql.nbx", Shown::columnCheck, "Check Constraint", kColumnCheckType, 0, "435.htm", 360},
    {"orders-sqlserver.nbx", Shown::columnCheck, "Check Constraint", kColumnCheckType, 0, "435.htm", 300},
    {"orders-oracle.nbx", Shown::columnCheck, "Check Constraint", kColumnCheckType, 0, "435.htm", 360},
    {"orders-oracle.nbx", Shown::notNull, "Not Null", 0, 51, "435.htm", 0},
    {"orders-sqlserver.nbx", Shown::tableCheck, "Check Constraint", kTableCheckType, 0, "435.htm", 260},
    {"orders-oracle.nbx", Shown::tableCheck, "Check Constraint", kTableCheckType, 0, "435.htm", 360},
};

TEST_F(PageTabsTest, EachPageShowsItsTabPictureOpensItsHelpTopicOnF1AndKeepsItsMinimumWidth) {
    for (const TabCase& c : kTabCases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.caption);
        start({examplePath(c.file)});
        installTabsHelpPages({"index.htm", "435.htm", "446.htm"});
        switch (c.shown) {
        case Shown::table: click({"Tables", "ORDERS"}); break;
        case Shown::column: click({"Tables", "ORDERS", "Columns", "ORDERED_ON"}); break;
        case Shown::key: {
            const QStringList keys = rowsUnder({"Tables", "ORDERS", "Key Constraints"});
            ASSERT_FALSE(keys.isEmpty());
            click({"Tables", "ORDERS", "Key Constraints", keys.front()});
            break;
        }
        case Shown::index:
            makeOrdersChild(kIndexType, "ORDERS_BY_DAY");
            click({"Tables", "ORDERS", "Indexes", "ORDERS_BY_DAY"});
            break;
        case Shown::columnCheck: openOrderedOnCheck(); break;
        case Shown::notNull: {
            // The NOT NULL of a column is its Not Null Constraint.
            const opf::object* id = ordersColumn("ORDER_ID");
            ASSERT_NE(id, nullptr);
            const opf::object* constraint = id->child_at(kNotNullType, 0);
            ASSERT_NE(constraint, nullptr) << "ORDER_ID holds no Not Null Constraint";
            click({"Tables", "ORDERS", "Columns", "ORDER_ID", "Not Null Constraints",
                   QString::fromStdString(opf::object_name(constraint))});
            break;
        }
        case Shown::tableCheck:
            makeOrdersChild(kTableCheckType, "CK_ORDERS");
            click({"Tables", "ORDERS", "Table Check Constraints", "CK_ORDERS"});
            break;
        }
        CnubixPropPage* p = page(c.caption);
        ASSERT_NE(p, nullptr);
        const int expectedImage =
            c.imageOfType != 0
                ? shell::GetTypeImageIndex(c.imageOfType, shell::kGenericObjectImage, p->firstObject(), 0)
                : c.image;
        EXPECT_EQ(p->tabImage(), expectedImage);
        CnubixPropSheet* sheet = testing::sheetOf(frame());
        ASSERT_NE(sheet, nullptr);
        const QIcon icon = sheet->tabIcon(sheet->indexOf(p));
        ASSERT_FALSE(icon.isNull()) << "the tab shows no picture";
        EXPECT_EQ(icon.pixmap(16, 16).toImage(), shell::TypeImage(expectedImage).pixmap(16, 16).toImage())
            << "the tab shows another picture";
        auto* scroll = p->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        ASSERT_NE(scroll->widget(), nullptr);
        EXPECT_EQ(scroll->widget()->minimumWidth(), c.minWidth);
        EXPECT_EQ(scroll->horizontalScrollBarPolicy(), c.minWidth > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        const qsizetype opened = catcher_.opened.size();
        pressF1On(p);
        ASSERT_EQ(catcher_.opened.size(), opened + 1) << "F1 opened nothing";
        EXPECT_EQ(lastOpenedTopic().toStdString(), c.topic);
        EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
        screenshot(QString("relational-tab-%1-%2")
                       .arg(QString(c.file).section('.', 0, 0), QString(c.caption).replace(' ', '-').toLower())
                       .append(c.shown == Shown::tableCheck ? "-table" : ""));
        TearDown();
        SetUp();
    }
}

// A column a table template brought through deep inheritance: on
// PostgreSQL its check is the template's and the check edit takes nothing
// typed; elsewhere, and for the table's own columns, the edit stays open.
struct InheritedCheckCase {
    const char* file;
    bool inheritedEditEnabled;
};
const InheritedCheckCase kInheritedChecks[] = {
    {"orders-postgresql.nbx", false},
    {"orders-oracle.nbx", true},
    {"orders-sqlserver.nbx", true},
};

TEST_F(PageTabsTest, APostgreSqlColumnThatDeepInheritanceBroughtTakesNoTypedCheck) {
    for (const InheritedCheckCase& c : kInheritedChecks) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        {
            opf::transaction_object transaction(currentModel(), "Fixture Template");
            opf::object* audited =
                opf::framework::instance().create_object(kTableTemplateType, currentModel()->as_object());
            ASSERT_NE(audited, nullptr);
            ASSERT_TRUE(audited->set_property(1, opf::string_property("AUDITED")));
            opf::object* created = opf::framework::instance().create_object(kColumnType, audited);
            ASSERT_NE(created, nullptr);
            ASSERT_TRUE(created->set_property(1, opf::string_property("CREATED")));
            ASSERT_TRUE(transaction.commit());
        }
        // ORDERS takes the template on its page, as the user gives it one.
        click({"Tables", "ORDERS"});
        CnubixPropPage* table = page("Table");
        ASSERT_NE(table, nullptr);
        auto* templates = testing::controlOf<QComboBox>(table, 1877);
        ASSERT_NE(templates, nullptr);
        QString item;
        for (int i = 0; i < templates->count(); ++i)
            if (templates->itemText(i).contains("AUDITED")) item = templates->itemText(i);
        ASSERT_FALSE(item.isEmpty()) << testing::itemsOf(templates).join(',').toStdString();
        testing::chooseItem(templates, item);
        opf::object* inherited = ordersColumn("CREATED");
        ASSERT_NE(inherited, nullptr) << "the template's column did not come";
        ASSERT_TRUE(nbx::NBXDeepInh::isDeepInhDependent(inherited));

        click({"Tables", "ORDERS", "Columns", "CREATED"});
        CnubixPropPage* col = page("Column");
        ASSERT_NE(col, nullptr);
        QWidget* check = col->control(1656);
        ASSERT_NE(check, nullptr);
        EXPECT_TRUE(check->isVisibleTo(col));
        EXPECT_TRUE(col->control(1638)->isVisibleTo(col)) << "the check's link stays";
        EXPECT_EQ(check->isEnabled(), c.inheritedEditEnabled);
        screenshot("relational-column-deep-inherited-" + QString(c.file).section('.', 0, 0));

        click({"Tables", "ORDERS", "Columns", "ORDERED_ON"});
        col = page("Column");
        ASSERT_NE(col, nullptr);
        EXPECT_TRUE(col->control(1656)->isEnabled()) << "a column of the table's own takes a typed check";
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace qm::pages

// The table pages' tabs with every part the program installs: the Table
// and Comment tabs show their pictures, F1 on the Table page opens the
// table's help topic, and a column that a table template chosen on the
// Table page brought to a PostgreSQL table takes no typed check.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/deep_inheritance.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "page_driving.h"
#include "settings/settings_store.h"
#include "support/address_catcher.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using pages::CnubixPropPage;
using shell::testing::AddressCatcher;
using shell::testing::WindowTest;

class ProgramPageTabsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QDesktopServices::setUrlHandler("file", &helpCatcher_, "open");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler("file");
        WindowTest::TearDown();
    }
    CnubixPropPage* page(const QString& caption) { return pages::testing::pageOf(frame(), caption); }
    QImage tabPicture(CnubixPropPage* p) const {
        pages::CnubixPropSheet* sheet = pages::testing::sheetOf(frame());
        return sheet->tabIcon(sheet->indexOf(p)).pixmap(16, 16).toImage();
    }

    AddressCatcher helpCatcher_;
};

TEST_F(ProgramPageTabsTest, TheTablePagesTabsShowTheirPicturesF1OpensTheTablesTopicAndAnInheritedColumnTakesNoCheck) {
    start({examplePath("orders-postgresql.nbx")});
    shell::settings().writeString({}, "InstallDir", folder_.path());
    ASSERT_TRUE(QDir(folder_.path()).mkpath("help"));
    for (const char* name : {"index.htm", "446.htm"}) {
        QFile file(folder_.filePath(QString("help/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
    }
    {
        opf::transaction_object transaction(currentModel(), "Fixture Template");
        opf::object* audited = opf::framework::instance().create_object(97, currentModel()->as_object());
        ASSERT_NE(audited, nullptr);
        ASSERT_TRUE(audited->set_property(1, opf::string_property("AUDITED")));
        opf::object* created = opf::framework::instance().create_object(7, audited);
        ASSERT_NE(created, nullptr);
        ASSERT_TRUE(created->set_property(1, opf::string_property("CREATED")));
        ASSERT_TRUE(transaction.commit());
    }
    clickObjectPath({"Table", "ORDERS"});
    QApplication::processEvents();
    CnubixPropPage* table = page("Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(tabPicture(table),
              shell::TypeImage(shell::GetTypeImageIndex(6, shell::kGenericObjectImage, table->firstObject(), 0))
                  .pixmap(16, 16)
                  .toImage());
    CnubixPropPage* comment = page("Comment");
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(tabPicture(comment), shell::TypeImage(25).pixmap(16, 16).toImage());

    // F1 in the Table page's name edit.
    table = page("Table");
    auto* name = qobject_cast<QLineEdit*>(table->control(1808));
    ASSERT_NE(name, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_F1);
    QApplication::processEvents();
    ASSERT_EQ(helpCatcher_.opened.size(), 1);
    EXPECT_EQ(QFileInfo(helpCatcher_.opened.front().toLocalFile()).fileName(), "446.htm");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();

    // The template chosen on the Table page brings its column.
    auto* templates = qobject_cast<QComboBox*>(table->control(1877));
    ASSERT_NE(templates, nullptr);
    QString item;
    for (int i = 0; i < templates->count(); ++i)
        if (templates->itemText(i).contains("AUDITED")) item = templates->itemText(i);
    ASSERT_FALSE(item.isEmpty()) << pages::testing::itemsOf(templates).join(',').toStdString();
    pages::testing::chooseItem(templates, item);
    opf::object* inherited = opf::child_by_name(tableNamed("ORDERS"), "CREATED", 7);
    ASSERT_NE(inherited, nullptr);
    ASSERT_TRUE(nbx::NBXDeepInh::isDeepInhDependent(inherited));
    clickObjectPath({"Table", "ORDERS", "Columns", "CREATED"});
    QApplication::processEvents();
    CnubixPropPage* column = page("Column");
    ASSERT_NE(column, nullptr);
    ASSERT_NE(column->control(1656), nullptr);
    EXPECT_TRUE(column->control(1656)->isVisibleTo(column));
    EXPECT_FALSE(column->control(1656)->isEnabled());
    screenshot("program-column-deep-inherited-check");
}

}  // namespace
}  // namespace qm::program

// An object type made in the program's explorer (New on the model's type
// folder), given an attribute, the attribute chosen by its path in the
// Property Browser: it shows its "Attribute" page; a name typed there renames it in one named step that
// undo and redo take back and give again, the page following.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "framework/prop_edit_bar.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/transaction_object.h"
#include "page_driving.h"
#include "support/property_sheet_tabs.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using namespace pages::testing;
using shell::testing::WindowTest;

class ProgramAttributePageTest : public WindowTest {
protected:
    void newUnder(const QStringList& folder) {
        clickObjectPath(folder);
        QTest::keyClick(objectsTree(), Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // The explorer's path of the folder named `folder`: at the top or in
    // one of the top level's groups; empty when there is none.
    QStringList folderPath(const QString& folder) const {
        const QStringList top = rowsUnder({});
        if (top.contains(folder)) return {folder};
        for (const QString& group : top)
            if (rowsUnder({group}).contains(folder)) return {group, folder};
        return {};
    }
};

TEST_F(ProgramAttributePageTest, AnAttributeOfATypeMadeInTheExplorerIsRenamedOnItsPageInOneStep) {
    start({examplePath("orders-oracle.nbx")});
    opf::model* model = currentModel();
    ASSERT_NE(model, nullptr);
    opf::object* root = model->as_object();
    const QString typeFolder = QString::fromStdString(nbx::NBXModel::metaNameObj(model, nbx::meta_type::type, 0));
    const QStringList types = folderPath(typeFolder);
    ASSERT_FALSE(types.isEmpty()) << typeFolder.toStdString() << " in " << rowsUnder({}).join(',').toStdString();
    const std::size_t typesBefore = root->num_children_of_type(nbx::meta_type::type);
    newUnder(types);
    ASSERT_EQ(root->num_children_of_type(nbx::meta_type::type), typesBefore + 1) << "New made a type";
    opf::object* type = root->child_at(nbx::meta_type::type, static_cast<std::uint32_t>(typesBefore));
    // The explorer prefixes the type's schema (empty here) to its name.
    QString typeRow;
    for (const QString& row : rowsUnder(types))
        if (row.section('.', -1) == QString::fromStdString(opf::object_name(type))) typeRow = row;
    ASSERT_FALSE(typeRow.isEmpty());
    const QStringList typePath = types + QStringList{typeRow};
    // A type without attributes shows no attribute folder to use New on:
    // its first attribute is made in the model, as loading one would.
    opf::object* attribute = nullptr;
    {
        opf::transaction_object transaction(model, "Create Attribute");
        attribute = opf::framework::instance().create_object(nbx::meta_type::type_attribute, type);
        ASSERT_NE(attribute, nullptr);
        ASSERT_TRUE(transaction.commit());
    }
    const std::string made = opf::object_name(attribute);
    // The explorer lists no attributes under a type: the attribute is
    // reached by typing its path into the Property Browser's history box.
    clickObjectPath(typePath);
    QApplication::processEvents();
    QLineEdit* typed = shell::testing::propertyEditorBar(frame()).history()->lineEdit();
    ASSERT_NE(typed, nullptr);
    typed->setFocus();
    typed->setText(QString::fromStdString(opf::object_name(type) + "." + made));
    QTest::keyClick(typed, Qt::Key_Return);
    QApplication::processEvents();
    pages::CnubixPropPage* page = pageOf(frame(), "Attribute");
    ASSERT_NE(page, nullptr) << tabsOf(*sheetOf(frame())).join(',').toStdString();
    EXPECT_EQ(page->dialogId(), 586);
    auto* name = controlOf<QLineEdit>(page, 1808);
    ASSERT_NE(name, nullptr);
    const int steps = undoSteps(*model);
    typeText(frame(), name, "UNIT_PRICE");
    EXPECT_EQ(opf::object_name(attribute), "UNIT_PRICE");
    EXPECT_EQ(undoSteps(*model), steps + 1);
    EXPECT_EQ(lastUndoName(), "Change Type Attribute Name") << "named after the attribute's type";
    screenshot("attribute-page-program-oracle");
    undoStep(*model);
    EXPECT_EQ(opf::object_name(attribute), made);
    EXPECT_EQ(name->text().toStdString(), made) << "undo refreshes the page";
    redoStep(*model);
    EXPECT_EQ(name->text(), "UNIT_PRICE") << "redo refreshes the page";
}

}  // namespace
}  // namespace qm::program

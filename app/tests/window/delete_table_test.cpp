// Delete on a diagram of the tables it shows asks what Delete means: leave
// the diagram's model subset (the tables stay in the model) or leave the
// model. The answer is remembered, and "Don't ask again" makes it stand.
// Delete in the model explorer deletes as before, asking nothing.

#include <QCheckBox>
#include <QDir>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include "widgets/dialog_form.h"
#include "dialogs/ask_delete_table_dialog.h"
#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

using Ask = CnubixAskDeleteTableDlg;

class DeleteTableTest : public WindowTest {
protected:
    opf::object* subset() const {
        std::vector<opf::object*> subsets;
        return nbx::NBXModel::modelSubsets(currentModel()->as_object(), subsets) ? subsets.front() : nullptr;
    }
    // The user selects the table in the explorer, then clicks into the
    // diagram window, where Delete is the diagram's.
    void selectOnDiagram(const QString& table) {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        clickObjectRow("Tables", table);
        CnubixDoc* diagram = frame().documents().activeDocument();
        ASSERT_NE(diagram, nullptr) << "the model's diagram is open";
        QWidget* view = diagram->frame()->diagramView();
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(40, 40));
        QApplication::processEvents();
        ASSERT_TRUE(view->hasFocus());
    }
    static Answer answer(int choice, bool dontAsk, bool ok, bool* shownRemove = nullptr) {
        return [=](QDialog& shown) {
            auto& dialog = dynamic_cast<Ask&>(shown);
            if (shownRemove != nullptr) *shownRemove = dialog.radio(Ask::removeFromSubsetId)->isChecked();
            dialog.radio(choice)->setChecked(true);
            dialog.dontAskBox()->setChecked(dontAsk);
            QTest::mouseClick(dialog.form().control(ok ? DialogForm::okId : DialogForm::cancelId), Qt::LeftButton);
            return dialog.result();
        };
    }
};

TEST_F(DeleteTableTest, DeleteOnADiagramAsksWhetherTheTablesLeaveTheSubsetOrTheModel) {
    struct Case {
        const char* what;
        int storedValue;  // "DontAskOnTableDeleteValue" before
        int choice;
        bool dontAsk;
        bool ok;
        bool inModel;  // ORDERS afterwards
        bool inSubset;
        const char* undoName;
        int valueAfter;
        int dontAskAfter;
    };
    const Case cases[] = {
        {"remove", 0, Ask::removeFromSubsetId, false, true, true, false, "Remove Tables From Model Subset", 0, 0},
        {"delete", 0, Ask::deleteFromModelId, false, true, false, false, "Delete Table ORDERS", 1, 0},
        {"remove after a delete", 1, Ask::removeFromSubsetId, false, true, true, false,
         "Remove Tables From Model Subset", 0, 0},
        {"cancel", 0, Ask::deleteFromModelId, true, false, true, true, "", 0, 0},
        {"remove, don't ask again", 0, Ask::removeFromSubsetId, true, true, true, false,
         "Remove Tables From Model Subset", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (app_) app_->exitInstance();
        app_.reset();
        start({examplePath("orders-postgresql.nbx")});
        settings().writeInt("Dialogs", "DontAskOnTableDelete", 0);
        settings().writeInt("Dialogs", "DontAskOnTableDeleteValue", c.storedValue);
        ASSERT_TRUE(nbx::NBXModel::modelSubsetContainsObject(subset(), tableNamed("ORDERS")));
        selectOnDiagram("ORDERS");
        const std::string undoBefore = lastUndoName();
        bool shownRemove = false;
        answerNext(answer(c.choice, c.dontAsk, c.ok, &shownRemove));
        ASSERT_TRUE(frame().commands().run(command::deleteItem));
        ASSERT_GE(shown().size(), 1u);
        EXPECT_EQ(shown().front().title, "Delete Table/View");
        EXPECT_EQ(shownRemove, c.storedValue == 0) << "the last answer is offered";
        opf::object* orders = tableNamed("ORDERS");
        EXPECT_EQ(orders != nullptr, c.inModel);
        if (orders != nullptr) {
            EXPECT_EQ(nbx::NBXModel::modelSubsetContainsObject(subset(), orders), c.inSubset);
        }
        EXPECT_EQ(lastUndoName(), *c.undoName != '\0' ? std::string(c.undoName) : undoBefore);
        EXPECT_EQ(settings().readInt("Dialogs", "DontAskOnTableDeleteValue"), c.valueAfter);
        EXPECT_EQ(settings().readInt("Dialogs", "DontAskOnTableDelete"), c.dontAskAfter);
        if (c.inModel && !c.inSubset) {
            // One change: undo puts the table back on the diagram.
            ASSERT_TRUE(frame().commands().run(command::editUndo));
            EXPECT_TRUE(nbx::NBXModel::modelSubsetContainsObject(subset(), tableNamed("ORDERS")));
        }
    }
}

TEST_F(DeleteTableTest, AStandingAnswerAsksNothingAndTheExplorersDeleteIsNoDiagrams) {
    start({examplePath("orders-postgresql.nbx")});
    settings().writeInt("Dialogs", "DontAskOnTableDelete", 1);
    settings().writeInt("Dialogs", "DontAskOnTableDeleteValue", 0);
    selectOnDiagram("CUSTOMER");
    ASSERT_TRUE(frame().commands().run(command::deleteItem));
    EXPECT_TRUE(shown().empty()) << "told not to ask";
    ASSERT_NE(tableNamed("CUSTOMER"), nullptr);
    EXPECT_FALSE(nbx::NBXModel::modelSubsetContainsObject(subset(), tableNamed("CUSTOMER")));

    // In the explorer, Delete deletes from the model, and asks no Delete Table/View.
    settings().writeInt("Dialogs", "DontAskOnTableDelete", 0);
    clickObjectRow("Tables", "PRODUCT");
    objectsTree()->setFocus();  // as the click into the tree does
    ASSERT_TRUE(objectsTree()->hasFocus());
    ASSERT_TRUE(frame().commands().run(command::deleteItem));
    for (const ShownDialog& dialog : shown()) EXPECT_NE(dialog.title, "Delete Table/View");
    EXPECT_EQ(tableNamed("PRODUCT"), nullptr);
}

TEST_F(DeleteTableTest, TheQuestionAsItIsShown) {
    start({examplePath("orders-postgresql.nbx")});
    answerNext([](QDialog& shown) {
        auto& dialog = dynamic_cast<Ask&>(shown);
        EXPECT_EQ(dialog.radio(Ask::removeFromSubsetId)->text(),
                  "&Remove the selected table(s)/view(s) from the current Model Subset");
        EXPECT_EQ(dialog.radio(Ask::deleteFromModelId)->text(), "&Delete the selected table(s)/view(s) from the Model");
        EXPECT_EQ(dialog.dontAskBox()->text(), "Do&n't ask again");
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        EXPECT_TRUE(dialog.grab().save(folder + "/delete-table-view.png"));
        dialog.reject();
        return dialog.result();
    });
    selectOnDiagram("ORDERS");
    ASSERT_TRUE(frame().commands().run(command::deleteItem));
    EXPECT_NE(tableNamed("ORDERS"), nullptr) << "cancelled";
}

}  // namespace
}  // namespace qm::shell::testing

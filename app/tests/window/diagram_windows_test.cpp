#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "application/nubix_singleton.h"
#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "documents/document_template.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class DiagramWindowsTest : public WindowTest {
protected:
    CMultDocManager& documents() const { return frame().documents(); }
    QStringList windowTitles() const {
        QStringList titles;
        for (QMdiSubWindow* window : frame().mdiArea()->subWindowList()) titles << window->windowTitle();
        return titles;
    }
    QModelIndex diagramItem(const QString& subset, const QString& diagram) const {
        QTreeView* tree = frame().modelExplorer()->diagramsTree();
        const QAbstractItemModel& model = *tree->model();
        for (int s = 0; s < model.rowCount(); ++s) {
            const QModelIndex at = model.index(s, 0);
            if (at.data().toString() != subset) continue;
            for (int d = 0; d < model.rowCount(at); ++d)
                if (model.index(d, 0, at).data().toString() == diagram) return model.index(d, 0, at);
        }
        return {};
    }
    // Double-clicks the diagram in the explorer's diagrams tree.
    void openFromExplorer(const QString& subset, const QString& diagram) {
        QTreeView* tree = frame().modelExplorer()->diagramsTree();
        const QModelIndex item = diagramItem(subset, diagram);
        ASSERT_TRUE(item.isValid()) << diagram.toStdString();
        tree->scrollTo(item);
        const QPoint at = tree->visualRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    opf::object* onlyDiagram() const {
        const std::vector<CnubixDoc*> open = documents().openDocuments();
        return open.size() == 1 ? open.front()->modelView() : nullptr;
    }
};

TEST_F(DiagramWindowsTest, OpeningAModelOpensEveryDiagramInAWindowOfItsOwn) {
    start({examplePath("orders-postgresql.nbx")});
    EXPECT_EQ(windowTitles(), QStringList({"Model Subset 1.Diagram 1"}));
    opf::object* shown = onlyDiagram();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->type(), nbx::meta_type::diagram);
    EXPECT_EQ(shown->model(), currentModel());
    EXPECT_EQ(opf::object_name(shown), "Diagram 1");
    EXPECT_EQ(documents().activeDocument(), documents().openDocuments().front());
    auto* window = qobject_cast<CChildFrame*>(frame().mdiArea()->subWindowList().front());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(window->diagramView(), nullptr) << "the window holds a (still empty) view of its diagram";
    screenshot("diagram-window-orders-postgresql");
}

TEST_F(DiagramWindowsTest, OpeningAnOpenDiagramAgainActivatesItsWindowAndAClosedOneReopens) {
    start({examplePath("orders-postgresql.nbx")});
    openFromExplorer("Model Subset 1", "Diagram 1");
    EXPECT_EQ(windowTitles().size(), 1) << "no second window for the same diagram";

    frame().mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    EXPECT_TRUE(documents().openDocuments().empty());
    EXPECT_EQ(documents().activeDocument(), nullptr);

    openFromExplorer("Model Subset 1", "Diagram 1");
    EXPECT_EQ(windowTitles(), QStringList({"Model Subset 1.Diagram 1"}));
    ASSERT_NE(onlyDiagram(), nullptr);
    EXPECT_EQ(opf::object_name(onlyDiagram()), "Diagram 1");
    EXPECT_EQ(documents().activeDocument(), documents().openDocuments().front());
}

TEST_F(DiagramWindowsTest, TheTitleFollowsRenamesAndTheWindowClosesWithItsDiagram) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* diagram = onlyDiagram();
    ASSERT_NE(diagram, nullptr);
    ASSERT_TRUE(nbx::NBXObject::changeProp(diagram->owner(), opf::property_id::name, opf::string_property("Sales")));
    ASSERT_TRUE(nbx::NBXObject::changeProp(diagram, opf::property_id::name, opf::string_property("Orders")));
    QApplication::processEvents();
    EXPECT_EQ(windowTitles(), QStringList({"Sales.Orders"}));

    // Deleting the diagram through the explorer closes its window; undo brings the diagram back, not the window.
    QTreeView* tree = frame().modelExplorer()->diagramsTree();
    const QModelIndex item = diagramItem("Sales", "Orders");
    ASSERT_TRUE(item.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(item).center());
    ASSERT_TRUE(frame().commands().run(command::deleteItem)) << messages().join('\n').toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(windowTitles().isEmpty()) << windowTitles().join(',').toStdString();
    EXPECT_TRUE(documents().openDocuments().empty());
    frame().undoRedoNotify(1, true);
    QApplication::processEvents();
    EXPECT_TRUE(diagramItem("Sales", "Orders").isValid());
    EXPECT_TRUE(windowTitles().isEmpty());
}

TEST_F(DiagramWindowsTest, MoreWindowsActivatesOrClosesTheChosenAndCloseAllClosesEveryWindow) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* first = onlyDiagram();
    ASSERT_NE(first, nullptr);
    opf::model* model = currentModel();
    ASSERT_NE(addDiagramBeside(first, "Diagram 2"), nullptr);
    ASSERT_EQ(windowTitles(), QStringList({"Model Subset 1.Diagram 1", "Model Subset 1.Diagram 2"}));
    CommandRegistry& commands = frame().commands();
    commands.updateStates();
    ASSERT_TRUE(commands.isEnabled(command::moreWindows));
    ASSERT_TRUE(commands.isEnabled(command::closeAllDocuments));

    // The list names the windows, the active one chosen; Activate activates the one chosen.
    const auto clickRow = [](QListWidget& list, int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    };
    const auto rows = [](QDialog& dialog) {
        QStringList texts;
        auto* list = dialog.findChild<QListWidget*>("windows");
        for (int row = 0; list != nullptr && row < list->count(); ++row) texts << list->item(row)->text();
        return texts;
    };
    answerNext([&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("windows");
        EXPECT_EQ(rows(dialog), windowTitles());
        EXPECT_EQ(list->currentRow(), 1) << "the active window";
        QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/more-windows.png"));
        clickRow(*list, 0);
        QTest::mouseClick(dialog.findChild<QPushButton*>("activate"), Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_TRUE(commands.run(command::moreWindows));
    ASSERT_EQ(shown().size(), 1U);
    EXPECT_EQ(shown()[0].title, "Windows");
    ASSERT_NE(documents().activeDocument(), nullptr);
    EXPECT_EQ(documents().activeDocument()->modelView(), first);

    // Close Window(s) closes the chosen and the list goes on with the rest.
    answerNext([&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("windows");
        clickRow(*list, 1);
        QTest::mouseClick(dialog.findChild<QPushButton*>("closeWindows"), Qt::LeftButton);
        EXPECT_EQ(rows(dialog), QStringList({"Model Subset 1.Diagram 1"}));
        EXPECT_EQ(list->currentRow(), 0) << "the active window";
        dialog.reject();
        return dialog.result();
    });
    ASSERT_TRUE(commands.run(command::moreWindows));
    EXPECT_EQ(windowTitles(), QStringList({"Model Subset 1.Diagram 1"}));

    // Close All Documents closes every window; the model stays.
    ASSERT_TRUE(commands.run(command::closeAllDocuments));
    QApplication::processEvents();
    EXPECT_TRUE(windowTitles().isEmpty());
    EXPECT_TRUE(documents().openDocuments().empty());
    EXPECT_EQ(currentModel(), model);
    commands.updateStates();
    EXPECT_FALSE(commands.isEnabled(command::moreWindows));
    EXPECT_FALSE(commands.isEnabled(command::closeAllDocuments));
}

TEST_F(DiagramWindowsTest, ClosingTheModelClosesItsWindows) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_EQ(windowTitles().size(), 1);
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    QApplication::processEvents();
    EXPECT_TRUE(windowTitles().isEmpty());
    EXPECT_TRUE(documents().openDocuments().empty());
    EXPECT_EQ(documents().activeDocument(), nullptr);
}

TEST_F(DiagramWindowsTest, TheTemplatesDocumentStringsAndMatching) {
    start();
    const auto& templates = documents().templates();
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_EQ(templates[0]->documentString(CnubixDocTemplate::filterExt), ".nbx;*.xml");
    EXPECT_EQ(templates[1]->documentString(CnubixDocTemplate::filterExt), ".nbx");
    EXPECT_EQ(templates[2]->documentString(CnubixDocTemplate::filterExt), ".xml");
    EXPECT_EQ(templates[0]->documentString(CnubixDocTemplate::filterName), "Quillmarsh (*.nbx; *.xml)");
    EXPECT_EQ(templates[0]->documentString(CnubixDocTemplate::regFileTypeName), "Quillmarsh Document");
    EXPECT_EQ(templates[0]->documentString(7), "") << "past the last field";

    struct Case {
        int templateIndex;
        const char* path;
        CnubixDocTemplate::Confidence expected;
    };
    const Case cases[] = {
        {0, "C:\\m\\x.Nbx", CnubixDocTemplate::yesAttemptNative},
        {0, "C:\\m\\x.XML", CnubixDocTemplate::yesAttemptNative},
        {0, "C:\\m\\x.txt", CnubixDocTemplate::yesAttemptForeign},
        {0, "C:\\m\\nbx", CnubixDocTemplate::yesAttemptForeign},
        {1, "/m/x.nbx", CnubixDocTemplate::yesAttemptNative},
        {1, "/m/x.xml", CnubixDocTemplate::yesAttemptForeign},
        {2, "/m/x.xml", CnubixDocTemplate::yesAttemptNative},
        {2, "/m.xml/x", CnubixDocTemplate::yesAttemptForeign},
    };
    for (const Case& c : cases) {
        CnubixDoc* match = nullptr;
        EXPECT_EQ(templates[static_cast<std::size_t>(c.templateIndex)]->matchDocType(c.path, &match), c.expected)
            << c.templateIndex << ' ' << c.path;
        EXPECT_EQ(match, nullptr);
    }
}

TEST_F(DiagramWindowsTest, AnOpenDocumentsPathMatchesAsAlreadyOpen) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_EQ(documents().openDocuments().size(), 1u);
    CnubixDoc* open = documents().openDocuments().front();
    CnubixDoc* match = nullptr;
    EXPECT_EQ(open->docTemplate().matchDocType("Model Subset 1.Diagram 1", &match), CnubixDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(match, open);
    EXPECT_EQ(open->docTemplate().matchDocType("model subset 1.Diagram 1", &match),
              CnubixDocTemplate::yesAttemptForeign)
        << "the comparison is case-sensitive";
    // The manager activates the open document instead of opening another.
    EXPECT_EQ(documents().openDocumentFile("Model Subset 1.Diagram 1"), open);
    EXPECT_EQ(documents().openDocuments().size(), 1u);
}

TEST_F(DiagramWindowsTest, AModelFilePathReplacesTheUntouchedBlankModelAndOpensNoDocument) {
    start();
    ASSERT_EQ(currentModel(), nubixSingleton::instance().blankModel());
    const QString path = examplePath("orders-mysql.nbx");
    EXPECT_EQ(documents().templates()[1]->openDocumentFile(path, true), nullptr);
    EXPECT_EQ(nubixSingleton::instance().currentPath(), path);
    EXPECT_EQ(categoryRows("Tables"), QStringList({"CUSTOMER", "ORDERS", "PRODUCT"}));
    // The model's own diagrams opened with it; the path itself is no document.
    for (CnubixDoc* document : documents().openDocuments()) EXPECT_NE(document->pathName(), path);
}

TEST_F(DiagramWindowsTest, TheFileDialogsOfferTheTemplatesFormats) {
    start();
    const CMultDocManager::FileFilters open = documents().fileFilters(false);
    EXPECT_EQ(open.filters,
              QStringList({"Quillmarsh (*.nbx *.xml)", "Quillmarsh (*.nbx)", "Quillmarsh (*.xml)", "All Files (*)"}));
    EXPECT_EQ(open.selected, 0);
    const CMultDocManager::FileFilters save = documents().fileFilters(true);
    EXPECT_EQ(save.filters, QStringList({"Quillmarsh (*.nbx)", "Quillmarsh (*.xml)", "All Files (*)"}));
    EXPECT_EQ(save.selected, 0);
    EXPECT_EQ(save.defaultSuffix, "nbx");
    const CMultDocManager::FileFilters xmlOnly = documents().fileFilters(true, documents().templates()[2].get());
    EXPECT_EQ(xmlOnly.filters, QStringList({"Quillmarsh (*.xml)", "All Files (*)"}));
    EXPECT_EQ(xmlOnly.defaultSuffix, "xml");
}

TEST_F(DiagramWindowsTest, ARestoredDiagramIsNamedByItsOwnerAndName) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* diagram = onlyDiagram();
    ASSERT_NE(diagram, nullptr);
    frame().mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    CnubixDoc* restored = documents().openRestoredDiagram(diagram, *documents().templates()[0]);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->pathName(), "Model Subset 1.Diagram 1");
    EXPECT_EQ(restored->modelView(), diagram);
    EXPECT_EQ(windowTitles(), QStringList({"Model Subset 1.Diagram 1"}));
    EXPECT_EQ(documents().openingModelView(), nullptr) << "set only while the window is made";
}

TEST_F(DiagramWindowsTest, ADiagramOfAnInternalModelSubsetOpensInAHiddenWindow) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* model = currentModel();
    model->begin_transaction("Add internal diagram");
    opf::object* subset = opf::framework::instance().create_object(kInternalModelSubsetType, model->as_object());
    ASSERT_NE(subset, nullptr);
    opf::object* diagram = opf::framework::instance().create_object(nbx::meta_type::diagram, subset);
    ASSERT_NE(diagram, nullptr);
    model->end_transaction();
    QApplication::processEvents();

    CnubixDoc* hidden = documents().openDiagram(diagram);
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(hidden->frame(), nullptr);
    EXPECT_EQ(hidden->frame()->mdiArea(), nullptr);
    EXPECT_FALSE(hidden->frame()->isVisible());
    EXPECT_EQ(windowTitles().size(), 1) << "only the visible diagram has a tab";
    EXPECT_NE(documents().activeDocument(), hidden);
    EXPECT_EQ(documents().findDiagramDocument(diagram->id()), hidden);

    // Deleting the diagram closes its hidden window too.
    model->begin_transaction("Delete internal diagram");
    ASSERT_TRUE(opf::framework::instance().delete_object(diagram));
    model->end_transaction();
    QApplication::processEvents();
    EXPECT_EQ(documents().findDiagramDocument(diagram->id()), nullptr);
    EXPECT_EQ(documents().openDocuments().size(), 1u);
}

TEST_F(DiagramWindowsTest, ADocumentsSaveOnlyConsultsTheSaveGuard) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_EQ(documents().openDocuments().size(), 1u);
    const CnubixDoc* document = documents().openDocuments().front();
    const QString target = tempPath("never-written.nbx");
    EXPECT_FALSE(document->saveDocument({}));
    EXPECT_TRUE(document->saveDocument(target));
    currentModel()->begin_transaction("Open edit");
    EXPECT_FALSE(document->saveDocument(target)) << "not while a change is open";
    currentModel()->rollback_transaction();
    EXPECT_FALSE(QFile::exists(target)) << "a document writes nothing";
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("Open edit")) << messages()[0].toStdString();
}

}  // namespace
}  // namespace qm::shell::testing

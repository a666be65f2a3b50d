#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSplitter>
#include <QTreeView>

#include "application/nubix_singleton.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "layout/frame_layout.h"
#include "layout/layout_blobs.h"
#include "layout/layout_xml.h"
#include "opf/model.h"
#include "opf/object.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class LayoutFilesTest : public WindowTest {
protected:
    // Runs xmllint on the file: it must be well-formed XML; with an XPath
    // expression, answers its value.
    static QString xmllint(const QString& path, const QString& xpath = {}) {
        QProcess lint;
        QStringList arguments;
        if (xpath.isEmpty()) {
            arguments << "--noout" << path;
        } else {
            arguments << "--xpath" << xpath << path;
        }
        lint.start("xmllint", arguments);
        if (!lint.waitForFinished(10000)) {
            ADD_FAILURE() << "xmllint did not run (install libxml2-utils: tools/install-deps.sh)";
            return {};
        }
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
        return QString::fromUtf8(lint.readAllStandardOutput()).trimmed();
    }
    QString frameLayoutFile() const { return tempPath("QuillmarshViewer.nbs"); }
    void restart(const QStringList& arguments = {}) {
        app_->exitInstance();
        app_.reset();
        start(arguments);
    }
    std::vector<CnubixDoc*> openDocuments() const { return frame().documents().openDocuments(); }
};

TEST_F(LayoutFilesTest, TheFrameLayoutIsWrittenOnCloseAndReadAtTheNextStart) {
    start();
    EXPECT_FALSE(QFile::exists(frameLayoutFile()));
    frame().setGeometry(40, 50, 900, 640);
    frame().modelExplorerPane()->hide();
    frame().frameLayout().propertyGroups().add(42, "Physical Properties");
    auto* splitter = frame().modelExplorer()->findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    splitter->setSizes({150, 400});
    QApplication::processEvents();
    const QRect size = frame().geometry();
    const int treeHeight = frame().modelExplorer()->diagramsTree()->height();
    ASSERT_TRUE(frame().close());

    ASSERT_TRUE(QFile::exists(frameLayoutFile()));
    xmllint(frameLayoutFile());
    EXPECT_EQ(xmllint(frameLayoutFile(), "string(/Settings/NormalLayout/QMOptions/@Theme)"), "33132");
    EXPECT_EQ(xmllint(frameLayoutFile(), "string(/Settings/NormalLayout/QMOptions/@Skin)"), "33160");
    EXPECT_EQ(xmllint(frameLayoutFile(), "string(/Settings/NormalLayout/QMOptions/@Maximized)"), "false");
    EXPECT_FALSE(xmllint(frameLayoutFile(), "string(/Settings/@PropPageExpands)").isEmpty());
    EXPECT_EQ(xmllint(frameLayoutFile(), "string(/Settings/NormalLayout/QMOptions/@MESpliiterH)").toInt(), treeHeight);

    restart();
    EXPECT_EQ(frame().geometry().size(), size.size());
    EXPECT_TRUE(frame().modelExplorerPane()->isHidden()) << "the pane layout came back";
    EXPECT_TRUE(frame().frameLayout().propertyGroups().isExpanded(42, "Physical Properties"));
    // Shown again, the explorer's upper tree has the height it had.
    frame().modelExplorerPane()->show();
    QApplication::processEvents();
    EXPECT_NEAR(frame().modelExplorer()->diagramsTree()->height(), treeHeight, 2);
}

TEST_F(LayoutFilesTest, ADamagedFrameLayoutFileLeavesTheDefaults) {
    QFile damaged(frameLayoutFile());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("<Settings><NormalLayout><QMOptions Theme=\"33130\"");
    damaged.close();
    start();
    EXPECT_EQ(frame().frameLayout().themeCommand(), kDefaultThemeCommand);
    EXPECT_FALSE(frame().modelExplorerPane()->isHidden());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LayoutFilesTest, TheWorkspaceKeepsTheOpenDiagramsWithTheirZoomAndScroll) {
    const QString model = examplePath("orders-postgresql.nbx");
    const QString workspace = tempPath("examples/orders-postgresql.nbs");
    start({model});
    ASSERT_EQ(openDocuments().size(), 1u);
    CnubixDoc* document = openDocuments().front();
    document->setZoomLevel(150);
    document->setScrollOrigin({30, 45});
    const std::uint32_t viewId = document->modelViewId();
    ASSERT_TRUE(frame().saveModel());
    ASSERT_TRUE(QFile::exists(workspace));
    xmllint(workspace);
    EXPECT_EQ(xmllint(workspace, "string(/Settings/MainFrame/Options/@PathName)"), "orders-postgresql.nbx");
    EXPECT_EQ(xmllint(workspace, "count(/Settings/ChildFrames/ChildFrame)"), "1");
    EXPECT_EQ(xmllint(workspace, "string(/Settings/ChildFrames/ChildFrame/@DocTemplateIndex)"), "0");
    EXPECT_EQ(xmllint(workspace, "string(/Settings/ChildFrames/ChildFrame/@IsActiveChildFrame)"), "true");

    restart({model});
    ASSERT_EQ(openDocuments().size(), 1u);
    document = openDocuments().front();
    EXPECT_EQ(document->modelViewId(), viewId);
    EXPECT_EQ(document->pathName(), "Model Subset 1.Diagram 1");
    EXPECT_EQ(document->zoomLevel(), 150);
    EXPECT_EQ(document->scrollOrigin(), QPoint(30, 45));
    EXPECT_EQ(frame().documents().activeDocument(), document);

    // Closing the diagram and the model: the workspace now names no window, and none opens.
    frame().mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    restart({model});
    EXPECT_TRUE(openDocuments().empty());
    EXPECT_EQ(xmllint(workspace, "count(/Settings/ChildFrames/ChildFrame)"), "0");

    // Without the workspace every diagram opens again.
    app_->exitInstance();
    ASSERT_TRUE(QFile::remove(workspace));
    app_.reset();
    start({model});
    EXPECT_EQ(openDocuments().size(), 1u);
}

TEST_F(LayoutFilesTest, EntriesOfMissingDiagramsOrTemplatesAreSkippedAndDisplayStatesFollowTheDiagrams) {
    const QString model = examplePath("orders-postgresql.nbx");
    start({model});
    ASSERT_EQ(openDocuments().size(), 1u);
    const std::uint32_t viewId = openDocuments().front()->modelViewId();
    app_->exitInstance();
    app_.reset();

    LayoutSection root;
    DiagramDisplayStates states;
    states.record(viewId, "state of the diagram");
    states.record(999999, "state of a deleted diagram");
    root.sectionToWrite("MainFrame").sectionToWrite("Options").setBlob("ObjectCompInfo", states.toBlob(2));
    LayoutSection& frames = root.sectionToWrite("ChildFrames");
    LayoutSection& missing = frames.addSection("ChildFrame");
    missing.setBlob("ModelViewId", modelViewIdBlob(999999));
    missing.setInteger("DocTemplateIndex", 0);
    LayoutSection& wrongTemplate = frames.addSection("ChildFrame");
    wrongTemplate.setBlob("ModelViewId", modelViewIdBlob(viewId));
    wrongTemplate.setInteger("DocTemplateIndex", 7);
    const QString workspace = tempPath("examples/orders-postgresql.nbs");
    ASSERT_TRUE(writeLayoutFile(workspace, root));

    start({model});
    EXPECT_TRUE(openDocuments().empty()) << "both entries skipped; the workspace decides, so nothing else opens";
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(frame().frameLayout().displayStates().state(viewId), "state of the diagram");

    // Opened again, the diagram's window gets its display state; saving keeps only live diagrams' states.
    frame().documents().openAllDiagrams(currentModel());
    ASSERT_EQ(openDocuments().size(), 1u);
    EXPECT_EQ(openDocuments().front()->displayState(), "state of the diagram");
    ASSERT_TRUE(frame().saveModel());
    LayoutSection written;
    ASSERT_TRUE(readLayoutFile(workspace, written));
    DiagramDisplayStates writtenStates;
    ASSERT_TRUE(writtenStates.fromBlob(written.section("MainFrame")->section("Options")->blob("ObjectCompInfo"), 2));
    EXPECT_EQ(writtenStates.size(), 1u);
    EXPECT_EQ(writtenStates.state(viewId), "state of the diagram");
}

TEST_F(LayoutFilesTest, ADamagedWorkspaceIsIgnoredAndEveryDiagramOpens) {
    const QString model = examplePath("orders-postgresql.nbx");
    QFile damaged(tempPath("examples/orders-postgresql.nbs"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a layout");
    damaged.close();
    start({model});
    EXPECT_EQ(openDocuments().size(), 1u);
    EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
}  // namespace qm::shell::testing

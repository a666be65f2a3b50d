// "Reports" in the program's whole window: the report dialog lists the XSL
// files of the report folder, the types checked in its type tree are
// written as report XML, and the user's command lines turn it into HTML
// through xsltproc. The choices are kept in the XSL file and come back when
// it is picked again or run from the recent reports of the Tools menu.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <functional>
#include <set>

#include "application/recent_files.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "core/canvas_model.h"
#include "diagram_view.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "report_pictures.h"
#include "report_builder.h"
#include "report_generation.h"
#include "report_options.h"
#include "types_tree.h"
#include "wizard_answers.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using tools::ReportBuilder;

// Lists each table's name in a cell of its own, and its columns after it.
constexpr char kTablesXsl[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html"/>
<xsl:template match="/model">
<html><body><table>
<xsl:for-each select="//object[@type='Table']">
<tr><td class="table"><xsl:value-of select="@name"/></td>
<xsl:for-each select="object[@type='Column']"><td class="column"><xsl:value-of select="@name"/></td></xsl:for-each>
</tr>
</xsl:for-each>
</table></body></html>
</xsl:template>
</xsl:stylesheet>
)";

// The command line a report runs with until the user gives others.
constexpr char kDefaultCommands[] = R"("xsltproc" -o "%FileName.html" "%XslFile" "%XmlFile")";

QStringList cellsOfClass(const QString& htmlFile, const QString& cls) {
    QFile file(htmlFile);
    if (!file.open(QIODevice::ReadOnly)) return {"<no file " + htmlFile + ">"};
    const QString html = QString::fromUtf8(file.readAll());
    QStringList cells;
    const QRegularExpression cell("<td class=\"" + cls + "\">([^<]*)</td>");
    for (auto match = cell.globalMatch(html); match.hasNext();) cells << match.next().captured(1);
    cells.sort();
    return cells;
}

bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

void saveReportPicture(QWidget& dialog, const QString& name) {
    QDir().mkpath(QM_SCREENSHOT_DIR);
    EXPECT_TRUE(dialog.grab().save(QString(QM_SCREENSHOT_DIR) + "/" + name + ".png"));
}

using shell::testing::toggleTreeItem;

void pickFile(ReportBuilder& dialog, const QString& path) {
    QTreeWidgetItem* item = dialog.fileItem(path);
    ASSERT_NE(item, nullptr) << path.toStdString();
    QTest::mouseClick(dialog.filesTree()->viewport(), Qt::LeftButton, {},
                      dialog.filesTree()->visualItemRect(item).center());
    ASSERT_EQ(dialog.currentXslFile(), path);
}

// The box's lines (the default ones at first) replaced by the typed ones, as
// a user selects all and types.
void replaceCommands(QWidget* box, const QString& lines) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, lines);
}

// Typed into the command box, which then loses the focus to "Run...".
void typeCommands(ReportBuilder& dialog, const QString& lines) {
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.commandEdit()->setFocus();
    replaceCommands(dialog.commandEdit(), lines);
    dialog.runButton()->setFocus();
    QApplication::processEvents();
}

QStringList topLevelTexts(const QTreeWidget* tree) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) texts << tree->topLevelItem(i)->text(0);
    return texts;
}

QStringList childTexts(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
    return texts;
}

std::function<int(QDialog&)> chooseReportFile(const QString& path) {
    return [path](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(path);
        static_cast<QDialog&>(files).accept();
        return dialog.result();
    };
}

class ReportProgramTest : public shell::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        xsltproc_ = QStandardPaths::findExecutable("xsltproc");
        ASSERT_FALSE(xsltproc_.isEmpty()) << "xsltproc is needed to transform the report";
        reportFiles_ = tempPath("Report Files");
        xsl_ = reportFiles_ + "/tables.xsl";
        ASSERT_TRUE(QDir().mkpath(reportFiles_ + "/images"));
        ASSERT_TRUE(QDir().mkpath(reportFiles_ + "/Images"));
        ASSERT_TRUE(QDir().mkpath(reportFiles_ + "/more"));
        ASSERT_TRUE(writeFile(xsl_, kTablesXsl));
        ASSERT_TRUE(writeFile(reportFiles_ + "/images/picture.xsl", kTablesXsl));
        ASSERT_TRUE(writeFile(reportFiles_ + "/more/other.xsl", kTablesXsl));
        start({examplePath("orders-postgresql.nbx")});
        ASSERT_NE(currentModel(), nullptr);
        shell::settings().writeString("Reporting", "Report Files", reportFiles_ + "/");
        shell::settings().writeString("Reporting", "Report Output Dir", tempPath("out") + "/");
        ASSERT_TRUE(QDir().mkpath(tempPath("out")));
    }

    // Gives "Reports" as the user does; `drive` works the dialog, `then`
    // answers what it shows, in order.
    void runReports(const std::function<void(ReportBuilder&)>& drive, const std::vector<Answer>& then = {}) {
        bool reached = false;
        answerNext([&](QDialog& dialog) {
            auto* builder = dynamic_cast<ReportBuilder*>(&dialog);
            EXPECT_NE(builder, nullptr) << dialog.metaObject()->className();
            if (builder != nullptr) {
                reached = true;
                drive(*builder);
            }
            return dialog.result();
        });
        for (const Answer& a : then) answerNext(a);
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().action(shell::command::reports)->isEnabled());
        ASSERT_TRUE(frame().commands().run(shell::command::reports));
        EXPECT_TRUE(reached);
    }

    QString htmlLine() const { return "\"" + xsltproc_ + "\" -o \"%FileName.html\" \"%XslFile\" \"%XmlFile\""; }

    QMenu* toolsMenu() const {
        for (QAction* top : frame().menuBar()->actions())
            if (top->text() == "&Tools") return top->menu();
        return nullptr;
    }

    QString xsltproc_;
    QString reportFiles_;
    QString xsl_;
};

TEST_F(ReportProgramTest, AnHtmlReportThroughXsltprocListsTheTablesCheckedInTheTypeTree) {
    // ".XML" in capitals counts as the XML ending: "%FileName" is the path without it.
    const QString report = tempPath("out") + "/orders report.XML";
    QStringList files;
    QStringList tableChildren;
    runReports(
        [&](ReportBuilder& dialog) {
            files = topLevelTexts(dialog.filesTree());
            EXPECT_EQ(dialog.folderLabel()->text(), reportFiles_ + "/");
            EXPECT_FALSE(dialog.runButton()->isEnabled()) << "no XSL file picked yet";
            pickFile(dialog, xsl_);
            EXPECT_TRUE(dialog.runButton()->isEnabled());
            wizards::CnubixDBTypesTree* types = dialog.typesTree();
            QTreeWidgetItem* root = types->topLevelItem(0);
            ASSERT_NE(root, nullptr);
            EXPECT_FALSE(types->isChecked(root)) << "a file without a block checks nothing";
            QTreeWidgetItem* table = types->itemAt({root->text(0), "Table"});
            ASSERT_NE(table, nullptr) << childTexts(root).join(", ").toStdString();
            toggleTreeItem(types, table);
            EXPECT_TRUE(types->isChecked(table));
            EXPECT_TRUE(types->isChecked(root)) << "checking a type checks the types above it";
            table->setExpanded(true);
            tableChildren = childTexts(table);
            typeCommands(dialog, htmlLine());
            saveReportPicture(dialog, "reports-table-checked");
            QTest::mouseClick(dialog.runButton(), Qt::LeftButton);
            QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
        },
        {chooseReportFile(report)});
    EXPECT_EQ(files, (QStringList{"tables.xsl", "Images", "more"}))
        << "files before folders; a folder named exactly \"images\" is not listed";
    EXPECT_TRUE(tableChildren.contains("Column")) << tableChildren.join(", ").toStdString();
    const QString html = tempPath("out") + "/orders report.html";
    EXPECT_EQ(cellsOfClass(html, "table"), (QStringList{"CUSTOMER", "ORDERS", "PRODUCT"}));
    EXPECT_TRUE(cellsOfClass(html, "column").contains("CUSTOMER_ID")) << "the columns under the checked tables";
    EXPECT_EQ(shell::settings().readString("Reporting", "XSLT Shell"), htmlLine()) << "kept when the box lost focus";
    EXPECT_EQ(tools::recentReports().entries(), QStringList{xsl_});

    // The choice is kept in the XSL file, which stays a style sheet xsltproc reads.
    tools::ReportOptions stored;
    ASSERT_TRUE(tools::readReportOptions(xsl_, stored, currentModel()->meta_model()));
    EXPECT_EQ(stored.selection.type, 1u);
    EXPECT_EQ(stored.selection.childs.size(), 1u);
    QProcess lint;
    lint.start(QStandardPaths::findExecutable("xmllint"), {"--noout", xsl_});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// Picked again, the file shows its choice; "Display Only Selected Options"
// reduces the tree to it; an unchecked column type leaves the columns out.
TEST_F(ReportProgramTest, TheChoiceComesBackWithTheFileAndNarrowsTheReport) {
    const QString first = tempPath("out") + "/first.xml";
    const QString second = tempPath("out") + "/second.xml";
    runReports(
        [&](ReportBuilder& dialog) {
            pickFile(dialog, xsl_);
            QTreeWidgetItem* root = dialog.typesTree()->topLevelItem(0);
            toggleTreeItem(dialog.typesTree(), dialog.typesTree()->itemAt({root->text(0), "Table"}));
            // Typed, and run without leaving the box: the typed lines run.
            replaceCommands(dialog.commandEdit(), htmlLine());
            QTest::mouseClick(dialog.runButton(), Qt::LeftButton);
            // Another file, then back: the first file's block was saved on leaving it.
            pickFile(dialog, reportFiles_ + "/more/other.xsl");
            EXPECT_FALSE(dialog.typesTree()->isChecked(dialog.typesTree()->topLevelItem(0)));
            pickFile(dialog, xsl_);
            root = dialog.typesTree()->topLevelItem(0);
            QTreeWidgetItem* table = dialog.typesTree()->itemAt({root->text(0), "Table"});
            ASSERT_NE(table, nullptr);
            EXPECT_TRUE(dialog.typesTree()->isChecked(table)) << "the stored choice is shown again";
            dialog.showOnlySelectedBox()->click();
            root = dialog.typesTree()->topLevelItem(0);
            EXPECT_EQ(childTexts(root).filter(QRegularExpression("^(?!Properties$)")), QStringList{"Table"})
                << "only the stored types";
            saveReportPicture(dialog, "reports-only-selected");
            QTreeWidgetItem* column = dialog.typesTree()->itemAt({root->text(0), "Table", "Column"});
            toggleTreeItem(dialog.typesTree(), column);
            EXPECT_FALSE(dialog.typesTree()->isChecked(column));
            EXPECT_TRUE(dialog.typesTree()->isChecked(dialog.typesTree()->itemAt({root->text(0), "Table"})));
            QTest::mouseClick(dialog.runButton(), Qt::LeftButton);
            QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
        },
        {chooseReportFile(first), chooseReportFile(second)});
    EXPECT_EQ(cellsOfClass(tempPath("out") + "/first.html", "column").size(), 7) << "every column of the sample";
    EXPECT_EQ(shell::settings().readString("Reporting", "XSLT Shell"), kDefaultCommands)
        << "the lines are kept only when the box loses the focus";
    EXPECT_EQ(cellsOfClass(tempPath("out") + "/second.html", "table"), (QStringList{"CUSTOMER", "ORDERS", "PRODUCT"}));
    EXPECT_TRUE(cellsOfClass(tempPath("out") + "/second.html", "column").isEmpty()) << "columns unchecked";
}

// The recent reports below "Reports" run again with the file's own choice,
// without the dialog; an entry whose file is gone leaves the list.
TEST_F(ReportProgramTest, ARecentReportRunsAgainWithTheChoiceItsFileKeeps) {
    runReports(
        [&](ReportBuilder& dialog) {
            pickFile(dialog, xsl_);
            QTreeWidgetItem* root = dialog.typesTree()->topLevelItem(0);
            toggleTreeItem(dialog.typesTree(), dialog.typesTree()->itemAt({root->text(0), "Table"}));
            typeCommands(dialog, htmlLine());
            QTest::mouseClick(dialog.runButton(), Qt::LeftButton);
            QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
        },
        {chooseReportFile(tempPath("out") + "/first.xml")});
    ASSERT_EQ(tools::recentReports().entries(), QStringList{xsl_});
    const QString again = tempPath("out") + "/again.xml";
    answerNext(chooseReportFile(again));
    chooseMenuEntry(toolsMenu(), "&1 /tmp/.../tables.xsl");
    EXPECT_EQ(cellsOfClass(tempPath("out") + "/again.html", "table"), (QStringList{"CUSTOMER", "ORDERS", "PRODUCT"}));
    screenshot("reports-recent-run");

    QMenu* tools = toolsMenu();
    tools->popup(frame().mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tools));
    QDir().mkpath(QM_SCREENSHOT_DIR);
    EXPECT_TRUE(tools->grab().save(QString(QM_SCREENSHOT_DIR) + "/reports-recent-menu.png"));
    tools->hide();

    ASSERT_TRUE(QFile::remove(xsl_));
    const std::size_t dialogsBefore = shown().size();
    chooseMenuEntry(toolsMenu(), "&1 /tmp/.../tables.xsl");
    EXPECT_EQ(shown().size(), dialogsBefore) << "no prompt and no message for a file that is gone";
    EXPECT_TRUE(tools::recentReports().entries().isEmpty());
}

// The menu entries: numbered from 1 with the digit as mnemonic, an "&" of a
// path shown as it is; none at all while the list is empty.
TEST_F(ReportProgramTest, TheRecentReportsFollowReportsInTheToolsMenu) {
    auto entriesAfterReports = [this] {
        QMenu* tools = toolsMenu();
        emit tools->aboutToShow();
        QStringList texts;
        const QList<QAction*> actions = tools->actions();
        const qsizetype at = actions.indexOf(frame().commands().action(shell::command::reports));
        // A separator, then the entries, right below "Reports".
        for (qsizetype i = at + 1; i < actions.size(); ++i) {
            if (actions[i]->isSeparator() && i == at + 1) continue;
            if (!actions[i]->objectName().startsWith("command400")) break;
            texts << actions[i]->text();
        }
        emit tools->aboutToHide();
        return texts;
    };
    EXPECT_TRUE(entriesAfterReports().isEmpty());
    const QString odd = tempPath("R&D") + "/a.xsl";
    ASSERT_TRUE(QDir().mkpath(tempPath("R&D")));
    tools::recentReports().add(QDir::currentPath() + "/Q&A.xsl");
    tools::recentReports().add(odd);
    for (int n = 1; n <= 6; ++n) tools::recentReports().add(QDir::currentPath() + QString("/r%1.xsl").arg(n));
    EXPECT_EQ(entriesAfterReports(),
              (QStringList{"&1 r6.xsl", "&2 r5.xsl", "&3 r4.xsl", "&4 r3.xsl", "&5 r2.xsl", "&6 r1.xsl"}))
        << "six entries, the newest first, shown relative to the current folder";
    tools::recentReports().clear();
    tools::recentReports().add(QDir::currentPath() + "/Q&A.xsl");
    EXPECT_EQ(entriesAfterReports(), QStringList{"&1 Q&&A.xsl"});
}

// The data filters narrow the type tree; unchecking one can drop types from
// the file's choice, so the file's block is written when it is left.
TEST_F(ReportProgramTest, UncheckingTheTemplatesTakesTheirTypesAwayAndSavesTheFilesBlock) {
    QStringList before;
    QStringList after;
    runReports([&](ReportBuilder& dialog) {
        pickFile(dialog, xsl_);
        before = childTexts(dialog.typesTree()->topLevelItem(0));
        QTreeWidgetItem* templates = dialog.filtersTree()->topLevelItem(2);
        ASSERT_EQ(templates->text(0), "Template Objects/Properties");
        toggleTreeItem(dialog.filtersTree(), templates);
        EXPECT_EQ(templates->checkState(0), Qt::Unchecked);
        after = childTexts(dialog.typesTree()->topLevelItem(0));
        saveReportPicture(dialog, "reports-without-templates");
        QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(before.contains("Table Template")) << before.join(", ").toStdString();
    EXPECT_FALSE(after.contains("Table Template")) << after.join(", ").toStdString();
    EXPECT_TRUE(after.contains("Table"));
    QFile file(xsl_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<!-- <options version=\"1.0\"> -->")) << "the file's block was written";
}

// "Browse..." changes the report folder, kept for the next opening; the
// size is kept when the dialog is closed with "Close", not with Escape.
TEST_F(ReportProgramTest, TheFolderAndTheSizeAreKeptForTheNextOpening) {
    const QString other = tempPath("other reports");
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(writeFile(other + "/only.xsl", kTablesXsl));
    runReports(
        [&](ReportBuilder& dialog) {
            QTest::mouseClick(dialog.browseButton(), Qt::LeftButton);
            EXPECT_EQ(topLevelTexts(dialog.filesTree()), QStringList{"only.xsl"});
            EXPECT_EQ(dialog.folderLabel()->text(), other + "/");
            dialog.resize(700, 600);
            QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
        },
        {[other](QDialog& dialog) {
            auto& folders = dynamic_cast<QFileDialog&>(dialog);
            EXPECT_EQ(folders.windowTitle(), "Browse for XSL files");
            folders.setDirectory(other);
            folders.selectFile(other);
            static_cast<QDialog&>(folders).accept();
            return dialog.result();
        }});
    EXPECT_EQ(shell::settings().readString("Reporting", "Report Files"), other + "/");
    EXPECT_EQ(shell::settings().readInt("Dialogs", "ReportDlgSizeX"), 700);
    EXPECT_EQ(shell::settings().readInt("Dialogs", "ReportDlgSizeY"), 600);
    QSize opened;
    runReports([&](ReportBuilder& dialog) {
        opened = dialog.size();
        EXPECT_EQ(topLevelTexts(dialog.filesTree()), QStringList{"only.xsl"});
        dialog.resize(500, 450);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(opened, QSize(700, 600));
    EXPECT_EQ(shell::settings().readInt("Dialogs", "ReportDlgSizeX"), 700) << "Escape keeps nothing";
}

// The task panel's "Run Reports" opens the same dialog; a cancelled file
// prompt runs nothing and changes no setting.
TEST_F(ReportProgramTest, CancellingTheFilePromptRunsNothingAndKeepsTheSettings) {
    const QString touched = tempPath("out") + "/touched";
    bool reached = false;
    answerNext([&](QDialog& dialog) {
        auto* builder = dynamic_cast<ReportBuilder*>(&dialog);
        EXPECT_NE(builder, nullptr);
        if (builder == nullptr) return dialog.result();
        reached = true;
        pickFile(*builder, xsl_);
        replaceCommands(builder->commandEdit(), "\"" + QStandardPaths::findExecutable("touch") + "\" \"" + touched + "\"");
        // The file prompt is left unanswered: the window test closes it as Escape does.
        QTest::mouseClick(builder->runButton(), Qt::LeftButton);
        QTest::mouseClick(builder->closeButton(), Qt::LeftButton);
        return dialog.result();
    });
    frame().commands().updateStates();
    ASSERT_TRUE(frame().commands().action(shell::command::task::runReports)->isEnabled());
    ASSERT_TRUE(frame().commands().run(shell::command::task::runReports));
    EXPECT_TRUE(reached);
    ASSERT_GE(shown().size(), 2u);
    EXPECT_EQ(shown()[1].title, "Save XML Report File");
    EXPECT_FALSE(QFile::exists(touched));
    EXPECT_EQ(shell::settings().readString("Reporting", "Report Output Dir"), tempPath("out") + "/");
    EXPECT_TRUE(tools::recentReports().entries().isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

// A diagram's "As JPEG" chosen: its picture is drawn into the "images"
// folder beside the report and named in it; a diagram without a window gets
// one. Outside a report the property gives nothing.
TEST_F(ReportProgramTest, ADiagramsPictureGoesIntoTheImagesFolderBesideTheReport) {
    ASSERT_TRUE(frame().commands().run(shell::command::closeAllDocuments));
    ASSERT_TRUE(frame().documents().openDocuments().empty());
    const QString report = tempPath("out") + "/pictures.xml";
    runReports(
        [&](ReportBuilder& dialog) {
            pickFile(dialog, xsl_);
            wizards::CnubixDBTypesTree* types = dialog.typesTree();
            const QString root = types->topLevelItem(0)->text(0);
            for (const QStringList& path : {QStringList{root, "Model Subset"}, QStringList{root, "Model Subset", "Diagram"},
                                            QStringList{root, "Model Subset", "Diagram", "Properties"}}) {
                QTreeWidgetItem* item = types->itemAt(path);
                ASSERT_NE(item, nullptr) << path.join('/').toStdString();
                item->setExpanded(true);
            }
            toggleTreeItem(types, types->itemAt({root, "Model Subset", "Diagram", "Properties", "As JPEG"}));
            typeCommands(dialog, htmlLine());
            QTest::mouseClick(dialog.runButton(), Qt::LeftButton);
            QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
        },
        {chooseReportFile(report)});
    QFile xml(report);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(xml.readAll());
    const QRegularExpression picture("<object type=\"Diagram\" id=\"(\\d+)\"[^>]*>\\s*<property name=\"As JPEG\">([^<]*)</property>");
    const QRegularExpressionMatch match = picture.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.left(3000).toStdString();
    EXPECT_EQ(match.captured(2), "images/" + match.captured(1) + ".jpg");
    QImage drawn;
    ASSERT_TRUE(drawn.load(tempPath("out") + "/" + match.captured(2), "JPEG"));
    EXPECT_GT(drawn.width(), 100);
    QDir().mkpath(QM_SCREENSHOT_DIR);
    EXPECT_TRUE(drawn.save(QString(QM_SCREENSHOT_DIR) + "/reports-diagram-picture.png"));
    EXPECT_EQ(frame().documents().openDocuments().size(), 1u) << "the diagram got a window, which stays";
    EXPECT_EQ(cellsOfClass(tempPath("out") + "/pictures.html", "table"), QStringList{}) << "no tables chosen";
    opf::object* diagram = frame().documents().openDocuments().front()->modelView();
    ASSERT_NE(diagram, nullptr);
    std::string outside;
    EXPECT_FALSE(diagram->get_property_as_string(586, outside) && !outside.empty()) << outside;
}

// A drawn table's "As JPEG" and "Dimensions", read while a report is
// written: the picture is its symbol alone, drawn into the "images" folder
// (the diagram opened for it), and the dimensions are the symbol's bounds;
// a figure the diagram does not draw names its picture but draws nothing
// and has no dimensions; outside a report both give nothing.
TEST_F(ReportProgramTest, ATableFiguresPictureAndDimensionsComeFromItsSymbolDuringAReport) {
    constexpr std::uint32_t kAsJpeg = 586;
    constexpr std::uint32_t kDimensions = 589;
    constexpr std::uint32_t kNotDisplayed = 77;
    ASSERT_TRUE(frame().commands().run(shell::command::closeAllDocuments));
    opf::model& m = *currentModel();
    std::vector<opf::object*> figures;
    for (opf::object* subset : m.as_object()->children())
        if (subset->type() == nbx::meta_type::model_subset)
            for (opf::object* diagram : subset->children())
                if (diagram->type() == nbx::meta_type::diagram)
                    for (opf::object* figure : diagram->children())
                        if (figure->type() == nbx::meta_type::table_graphics) figures.push_back(figure);
    ASSERT_GE(figures.size(), 2u) << "the sample draws its tables";
    opf::object* drawn = figures.front();
    opf::object* hidden = figures.back();
    {
        opf::transaction_object change(&m, "Hide");
        ASSERT_TRUE(hidden->set_property(kNotDisplayed, opf::bool_property(true)));
        ASSERT_TRUE(change.commit());
    }
    const auto read = [](opf::object* o, std::uint32_t property) {
        std::string text;
        return o->get_property_as_string(property, text) ? text : std::string();
    };
    EXPECT_EQ(read(drawn, kAsJpeg), "") << "outside a report";
    EXPECT_EQ(read(drawn, kDimensions), "") << "outside a report";
    const QString folder = tempPath("out") + "/";
    {
        tools::ReportPictures pictures(frame(), folder);
        const std::string dimensions = read(drawn, kDimensions);
        const QStringList parts = QString::fromStdString(dimensions).split(',');
        ASSERT_EQ(parts.size(), 4) << dimensions;
        diagram::CnubixView* view =
            diagram::CnubixView::findDiagramView(drawn->owner(nbx::meta_type::diagram)->id());
        ASSERT_NE(view, nullptr) << "the diagram got a window";
        const QRect symbol = view->canvas().componentForDrawable(drawn)->sceneBoundingRect().toAlignedRect();
        EXPECT_EQ(dimensions, QStringLiteral("%1,%2,%3,%4")
                                  .arg(symbol.left())
                                  .arg(symbol.top())
                                  .arg(symbol.left() + symbol.width())
                                  .arg(symbol.top() + symbol.height())
                                  .toStdString());
        const std::string name = read(drawn, kAsJpeg);
        EXPECT_EQ(name, "images/" + std::to_string(drawn->id()) + ".jpg");
        QImage picture;
        ASSERT_TRUE(picture.load(folder + QString::fromStdString(name), "JPEG"));
        // The symbol alone at the window's zoom, one unit wider and higher.
        const qreal zoom = view->magnification() / 100.0;
        EXPECT_NEAR(picture.width(), (symbol.width() + 1) * zoom, 2);
        EXPECT_NEAR(picture.height(), (symbol.height() + 1) * zoom, 2);
        QDir().mkpath(QM_SCREENSHOT_DIR);
        EXPECT_TRUE(picture.save(QString(QM_SCREENSHOT_DIR) + "/reports-table-figure-picture.png"));

        EXPECT_EQ(read(hidden, kDimensions), "") << "a figure the diagram does not draw";
        const std::string hiddenName = read(hidden, kAsJpeg);
        EXPECT_EQ(hiddenName, "images/" + std::to_string(hidden->id()) + ".jpg");
        EXPECT_FALSE(QFile::exists(folder + QString::fromStdString(hiddenName))) << "nothing drawn for it";
    }
    EXPECT_EQ(read(drawn, kAsJpeg), "") << "the report over";
    EXPECT_EQ(read(drawn, kDimensions), "") << "the report over";
}

// A report whose XML cannot be written is a failure: told, no command run,
// not added to the recent reports.
TEST_F(ReportProgramTest, AReportWhoseXmlCannotBeWrittenRunsNoCommand) {
    const QString touched = tempPath("out") + "/touched";
    runReports(
        [&](ReportBuilder& dialog) {
            pickFile(dialog, xsl_);
            replaceCommands(dialog.commandEdit(), "\"" + QStandardPaths::findExecutable("touch") + "\" \"" + touched + "\"");
            QTest::mouseClick(dialog.runButton(), Qt::LeftButton);
            QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
        },
        {chooseReportFile(tempPath("out") + "/no such folder/report.xml")});
    ASSERT_EQ(messages().size(), 1) << messages().join('\n').toStdString();
    EXPECT_TRUE(messages().front().startsWith("The XML report could not be written.")) << messages().front().toStdString();
    EXPECT_FALSE(QFile::exists(touched)) << "no command ran";
    EXPECT_TRUE(tools::recentReports().entries().isEmpty());
}

// The report style sheets that come with the program, run as a user runs
// them out of the box: the model report from the Reports dialog through the
// default command line, its HTML page opened in a real browser; the compare
// report through xsltproc.
class InstalledReportTest : public shell::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Installed beside the program (the build's program folder is what a user runs).
        programFolder_ = QCoreApplication::applicationDirPath();
        ASSERT_TRUE(QFile::exists(programFolder_ + "/Report Files/Tables and Columns.xsl"));
        ASSERT_TRUE(QFile::exists(programFolder_ + "/ModelCompare.xsl"));
        // A run keeps its choice in the XSL file: it works on a copy of the install.
        install_ = tempPath("install");
        ASSERT_TRUE(QDir().mkpath(install_ + "/Report Files"));
        ASSERT_TRUE(QFile::copy(programFolder_ + "/Report Files/Tables and Columns.xsl",
                                install_ + "/Report Files/Tables and Columns.xsl"));
        ASSERT_TRUE(QFile::copy(programFolder_ + "/ModelCompare.xsl", install_ + "/ModelCompare.xsl"));
        shell::settings().writeString({}, "InstallDir", install_);
        shell::settings().writeString("Reporting", "Report Output Dir", tempPath("out") + "/");
        ASSERT_TRUE(QDir().mkpath(tempPath("out")));
        ASSERT_FALSE(QStandardPaths::findExecutable("xsltproc").isEmpty()) << "the set-up installs xsltproc";
    }

    // A picture of the page as headless Chromium draws it; false (and the
    // case skipped, failed under CI) without Chromium.
    bool browserPicture(const QString& html, const QString& picture) {
        QString browser;
        for (const char* name : {"chromium", "chromium-browser", "google-chrome"})
            if (browser.isEmpty()) browser = QStandardPaths::findExecutable(name);
        if (browser.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI")) ADD_FAILURE() << "chromium is needed to look at the report";
            return false;
        }
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(browser, {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                            "--user-data-dir=" + tempPath("browser"), "--window-size=1000,900",
                            "--screenshot=" + picture, QUrl::fromLocalFile(html).toString()});
        EXPECT_TRUE(run.waitForFinished(120000)) << "the browser drew the page";
        EXPECT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
        return QFile::exists(picture);
    }

    QString programFolder_;
    QString install_;
};

TEST_F(InstalledReportTest, TheModelReportRunsOutOfTheBoxAndItsPageShowsTheTables) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(currentModel(), nullptr);
    const QString report = tempPath("out") + "/orders.xml";
    bool reached = false;
    QString shownFolder;
    QStringList files;
    QString lines;
    bool tablesChecked = false;
    answerNext([&](QDialog& dialog) {
        auto* builder = dynamic_cast<ReportBuilder*>(&dialog);
        EXPECT_NE(builder, nullptr) << dialog.metaObject()->className();
        if (builder == nullptr) return dialog.result();
        reached = true;
        shownFolder = builder->folderLabel()->text();
        files = topLevelTexts(builder->filesTree());
        pickFile(*builder, install_ + "/Report Files/Tables and Columns.xsl");
        QTreeWidgetItem* root = builder->typesTree()->topLevelItem(0);
        QTreeWidgetItem* table = root != nullptr ? builder->typesTree()->itemAt({root->text(0), "Table"}) : nullptr;
        tablesChecked = table != nullptr && builder->typesTree()->isChecked(table);
        lines = builder->commandEdit()->toPlainText();
        saveReportPicture(*builder, "reports-installed");
        QTest::mouseClick(builder->runButton(), Qt::LeftButton);
        QTest::mouseClick(builder->closeButton(), Qt::LeftButton);
        return dialog.result();
    });
    answerNext(chooseReportFile(report));
    ASSERT_TRUE(frame().commands().run(shell::command::reports));
    ASSERT_TRUE(reached);
    EXPECT_EQ(shownFolder, install_ + "/Report Files/") << "the folder below the install folder";
    EXPECT_TRUE(files.contains("Tables and Columns.xsl")) << files.join(", ").toStdString();
    EXPECT_TRUE(tablesChecked) << "the file's own choice: tables and their columns";
    EXPECT_EQ(lines, kDefaultCommands);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();

    const QString html = tempPath("out") + "/orders.html";
    QFile page(html);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << "xsltproc wrote the page";
    const QString text = QString::fromUtf8(page.readAll());
    for (const char* table : {"CUSTOMER", "ORDERS", "PRODUCT"})
        EXPECT_TRUE(text.contains(QString("class=\"table\">%1</h2>").arg(table))) << table;
    EXPECT_TRUE(text.contains("<td class=\"column\">CUSTOMER_ID</td>"));

    const QString picture = QString(QM_SCREENSHOT_DIR) + "/report-in-browser.png";
    QDir().mkpath(QM_SCREENSHOT_DIR);
    QFile::remove(picture);
    if (!browserPicture(html, picture)) GTEST_SKIP() << "no chromium to look at the page";
    const QImage shot(picture);
    ASSERT_FALSE(shot.isNull());
    // The page is drawn: more than the background's one colour.
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7) colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 8U);
}

TEST_F(InstalledReportTest, TheCompareReportShowsBothSidesOfEachRow) {
    const QString xml = tempPath("out") + "/compare.xml";
    ASSERT_TRUE(writeFile(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<compare_data>\r\n"
                               "<option lhs_width=\"300\" rhs_width=\"300\" lhs_title=\"Left Model\" "
                               "rhs_title=\"Right Model\" />\r\n"
                               "<item lhs_name=\"CUSTOMER\" lhs_color=\"FF0000\" rhs_name=\"CLIENT\" rhs_color=\"FF0000\" "
                               "indent=\"0\" type=\"object\" object_type=\"Table\">\r\n"
                               "    <item lhs_name=\"NAME\" lhs_color=\"009600\" rhs_name=\"\" rhs_color=\"000000\" "
                               "indent=\"1\" type=\"object\" object_type=\"Column\">\r\n    </item>\r\n"
                               "</item>\r\n</compare_data>\r\n"));
    QProcess run;
    run.start(QStandardPaths::findExecutable("xsltproc"),
              {"-o", tempPath("out") + "/compare.html", install_ + "/ModelCompare.xsl", xml});
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    QFile page(tempPath("out") + "/compare.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    for (const char* shown : {"Left Model", "Right Model", "CUSTOMER", "CLIENT", "NAME", "color:#009600"})
        EXPECT_TRUE(text.contains(shown)) << shown;
    EXPECT_TRUE(text.contains("padding-left:24px")) << "the column indented below its table";
}

}  // namespace
}  // namespace qm::program

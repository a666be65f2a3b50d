// The diagram window's page and canvas commands on the real window: Page
// Setup stores the paper and orientation in one "Change Page Settings" that
// printing and the page bounds then use (nothing recorded when nothing
// changed; a typed size out of range refused with a message); a new print
// scale is one "Scale Page Size" and the page bounds follow; Refresh makes
// every box's rows again without a change of the model; the box states and
// key rows of a window reach the next opening of its diagram, and a damaged
// stream is dropped with a message.

#include <gtest/gtest.h>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <optional>

#include "box_content.h"
#include "canvas_commands.h"
#include "core/box_state_stream.h"
#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/diagram_settings.h"
#include "core/object_box.h"
#include "core/property_values.h"
#include "diagram_fixture.h"
#include "diagram_view.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/main_frame.h"
#include "layout/frame_layout.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "page_setup_dialog.h"

namespace qm::diagram::testing {
namespace {

namespace dp = diagram_prop;

class CanvasCommands : public DiagramWindowTest {
protected:
    void open() { openSample({900, 700}); }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
    opf::object* diagram() const { return activeView()->modelView(); }
    // Closes the diagram's window and opens the diagram again.
    CnubixView* reopen() {
        opf::object* shown = diagram();
        frame().mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        EXPECT_EQ(activeView(), nullptr);
        EXPECT_NE(frame().documents().openDiagram(shown), nullptr);
        settle();
        return activeView();
    }
};

struct PageCase {
    const char* name;
    const char* paper;      // the entry chosen in the paper list
    const char* width;      // typed for a custom paper, else null
    const char* length;
    bool landscape;
    bool recorded;          // one "Change Page Settings"
    int paperCode;          // stored "Paper Size" (-1: none stored)
    int dimensionsX;        // stored "Paper Dimensions" in thousandths of an inch (-1: none)
    int dimensionsY;
};

TEST_F(CanvasCommands, PageSetupStoresThePaperAndOrientationThatPrintingAndThePageBoundsUse) {
    open();
    const PageCase cases[] = {
        {"nothing changed", "Letter", nullptr, nullptr, false, false, -1, -1, -1},
        {"landscape", "Letter", nullptr, nullptr, true, true, -1, -1, -1},
        {"A4", "A4", nullptr, nullptr, false, true, 9, 8268, 11693},
        {"custom", "Custom", "10", "20.5", false, true, 0, 10000, 20500},
        {"legal landscape", "Legal", nullptr, nullptr, true, true, 5, 8500, 14000},
    };
    CnubixView* view = activeView();
    const QSizeF plainPage = view->paper().page;
    ASSERT_NEAR(plainPage.width(), 8.5 * 96, 1) << "a Letter page of 96 units to the inch";
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = undoCount();
        bool sawDialog = false;
        answerNext([&](QDialog& shown) {
            sawDialog = true;
            auto* paper = shown.findChild<QComboBox*>("paperSize");
            if (paper == nullptr) {
                ADD_FAILURE() << "not the page setup dialog";
                return int(QDialog::Rejected);
            }
            EXPECT_EQ(shown.windowTitle(), "Page Setup");
            EXPECT_EQ(paper->currentText(), "Letter") << "it starts from the window's paper";
            paper->setCurrentIndex(paper->findText(c.paper));
            if (c.width != nullptr) {
                shown.findChild<QLineEdit*>("paperWidth")->setText(c.width);
                shown.findChild<QLineEdit*>("paperLength")->setText(c.length);
            }
            QTest::mouseClick(shown.findChild<QRadioButton*>(c.landscape ? "landscape" : "portrait"), Qt::LeftButton);
            if (c.paperCode == 0) shown.grab().save(QString(QM_SCREENSHOT_DIR) + "/diagram-page-setup-custom.png");
            QTest::mouseClick(shown.findChild<QPushButton*>("okButton"), Qt::LeftButton);
            return shown.result();
        });
        const PageChange change = runPageSetup(*view);
        settle();
        ASSERT_TRUE(sawDialog);
        EXPECT_EQ(change, c.recorded ? PageChange::stored : PageChange::unchanged);
        EXPECT_EQ(undoCount(), before + (c.recorded ? 1 : 0));
        if (!c.recorded) continue;
        EXPECT_EQ(lastUndoName(), "Change Page Settings");
        EXPECT_EQ(nbx::NBXObject::boolProp(diagram(), dp::print_landscape, false), c.landscape);
        EXPECT_EQ(nbx::NBXObject::shortProp(diagram(), dp::paper_size, -1), c.paperCode);
        const auto dimensions = pointProperty(diagram(), dp::paper_dimensions);
        if (c.dimensionsX < 0) {
            EXPECT_FALSE(dimensions.has_value());
        } else {
            ASSERT_TRUE(dimensions.has_value());
            EXPECT_EQ(dimensions->x, c.dimensionsX);
            EXPECT_EQ(dimensions->y, c.dimensionsY);
            EXPECT_EQ(nbx::NBXObject::shortProp(diagram(), dp::print_units, 0), 4) << "thousandths of an inch";
        }
        // What printing takes and what the page bounds show.
        const QPageLayout& printed = view->canvas().pageLayout();
        EXPECT_EQ(printed.orientation() == QPageLayout::Landscape, c.landscape);
        const QSizeF inches = printed.pageSize().size(QPageSize::Inch);
        const double wide = c.landscape ? std::max(inches.width(), inches.height()) : inches.width();
        EXPECT_NEAR(view->paper().page.width(), wide * 96, 1.5);
        if (c.dimensionsX > 0) {
            EXPECT_NEAR(inches.width(), c.dimensionsX / 1000.0, 0.01);
        }
        if (c.paperCode == 5 && c.landscape) diagramScreenshot("page-setup-legal-landscape");
        currentModel()->undo();
        settle();
        EXPECT_FALSE(nbx::NBXObject::boolProp(diagram(), dp::print_landscape, false)) << "undone";
        EXPECT_NEAR(view->paper().page.width(), plainPage.width(), 1) << "the page bounds follow the undo";
        EXPECT_EQ(view->canvas().pageLayout().orientation(), QPageLayout::Portrait);
    }
}

TEST_F(CanvasCommands, APageSizeTypedOutOfRangeIsRefusedWithAMessageAndTheDialogStays) {
    open();
    const int before = undoCount();
    const char* typed[][2] = {{"abc", "11"}, {"0.5", "11"}, {"8.5", "101"}, {"", "11"}};
    QStringList stayedOpen;
    answerNext([&](QDialog& shown) {
        auto* paper = shown.findChild<QComboBox*>("paperSize");
        if (paper == nullptr) return int(QDialog::Rejected);
        paper->setCurrentIndex(paper->findText("Custom"));
        for (const auto& t : typed) {
            shown.findChild<QLineEdit*>("paperWidth")->setText(t[0]);
            shown.findChild<QLineEdit*>("paperLength")->setText(t[1]);
            QTest::mouseClick(shown.findChild<QPushButton*>("okButton"), Qt::LeftButton);
            if (shown.result() != QDialog::Accepted && shown.isVisible()) stayedOpen << t[0];
        }
        QTest::mouseClick(shown.findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
        return shown.result();
    });
    EXPECT_EQ(runPageSetup(*activeView()), PageChange::unchanged);
    EXPECT_EQ(stayedOpen, (QStringList{"abc", "0.5", "8.5", ""}));
    EXPECT_EQ(messages().size(), 4);
    for (const QString& message : messages()) EXPECT_EQ(message, "Please enter a number between 1.00 and 100.00.");
    EXPECT_EQ(undoCount(), before) << "nothing is recorded";
}

TEST_F(CanvasCommands, ANewPrintScaleIsOneChangeThePageBoundsFollow) {
    open();
    CnubixView* view = activeView();
    const QSizeF page = view->paper().page;
    struct Case {
        double scale;
        bool recorded;
    };
    const Case cases[] = {{2.0, true}, {2.0, false}, {0.001, false}, {500.0, false}, {0.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const int before = undoCount();
        EXPECT_EQ(storePrintScale(*view, c.scale), c.recorded);
        settle();
        EXPECT_EQ(undoCount(), before + (c.recorded ? 1 : 0));
        if (c.recorded) {
            EXPECT_EQ(lastUndoName(), "Scale Page Size");
            EXPECT_FLOAT_EQ(printScale(diagram()), static_cast<float>(c.scale));
            EXPECT_NEAR(view->paper().page.width(), page.width() * c.scale, 1);
        }
    }
    currentModel()->undo();
    settle();
    EXPECT_NEAR(view->paper().page.width(), page.width() * 2, 1) << "the undo brings the scale of 2 back";
}

TEST_F(CanvasCommands, RefreshMakesEveryBoxsRowsAgainWithoutAChange) {
    open();
    std::vector<std::pair<rows::RowsBoxContent*, int>> counts;
    for (CnubixObjectComp* box : boxes())
        if (auto* content = dynamic_cast<rows::RowsBoxContent*>(box->content()))
            counts.emplace_back(content, content->area().rebuilds());
    ASSERT_GE(counts.size(), 3u);
    CnubixObjectComp* customer = boxNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    const std::vector<std::string> shownBefore = shownRows(*customer);
    const int before = undoCount();
    activeView()->refreshAll();
    settle();
    for (const auto& [content, was] : counts) EXPECT_GT(content->area().rebuilds(), was);
    EXPECT_EQ(shownRows(*customer), shownBefore) << "the same rows, made again";
    EXPECT_EQ(undoCount(), before) << "the model is left alone";
}

TEST_F(CanvasCommands, BoxStatesAndKeyRowsReachTheNextOpeningAndADamagedStreamIsDroppedWithAMessage) {
    open();
    ASSERT_TRUE(setOnDiagram(dp::auto_position_endpoints, opf::short_property(2)));
    CnubixObjectComp* customer = boxNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    BoxState hidden;
    hidden.rowsShown = false;
    customer->applyBoxState(hidden);
    settle();
    std::map<std::int32_t, QRect> drawn;
    ASSERT_TRUE(readKeyRowRects(activeView()->canvas().writeKeyRowRects(), drawn, nullptr));
    ASSERT_FALSE(drawn.empty()) << "the tables' key columns have rows";
    opf::object* shownDiagram = diagram();
    const std::uint32_t diagramId = shownDiagram->id();

    CnubixView* again = reopen();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    ASSERT_NE(boxNamed("CUSTOMER"), nullptr);
    EXPECT_FALSE(boxNamed("CUSTOMER")->boxState().rowsShown) << "the box state came back";
    EXPECT_EQ(again->canvas().keyRowRects(), drawn) << "and the key rows as last drawn";

    struct Damage {
        const char* name;
        bool boxStates;  // else the key-row stream
        QByteArray stream;
        const char* message;
    };
    const QByteArray boxStates = again->displayState();
    const Damage damages[] = {
        {"a box-state stream cut short", true, boxStates.left(boxStates.size() - 3),
         "The box states of the diagram were dropped"},
        {"a box-state stream of an unknown version", true, QByteArray("\x07\0\0\0", 4),
         "The box states of the diagram were dropped: version 7 is not known"},
        {"a key-row stream cut short", false, QByteArray("\x01\0\0\0\x05\0\0\0\x01\0", 10),
         "The key rows of the diagram were dropped: a key row is cut off"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Closed again: the frame keeps what the window showed.
        frame().mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        shell::FrameLayout& kept = frame().frameLayout();
        (d.boxStates ? kept.displayStates() : kept.columnDisplayStates()).record(diagramId, d.stream);
        const int shownBefore = messages().size();
        ASSERT_NE(frame().documents().openDiagram(shownDiagram), nullptr);
        settle();
        ASSERT_EQ(messages().size(), shownBefore + 1);
        EXPECT_TRUE(messages().back().startsWith(d.message)) << messages().back().toStdString();
        ASSERT_NE(boxNamed("CUSTOMER"), nullptr);
        if (d.boxStates) {
            EXPECT_TRUE(boxNamed("CUSTOMER")->boxState().rowsShown) << "nothing of it is taken";
        } else {
            EXPECT_TRUE(activeView()->canvas().keyRowRects().empty()) << "nothing of it is taken";
        }
        // Put back as it was for the next case.
        boxNamed("CUSTOMER")->applyBoxState(hidden);
        settle();
    }
}

}  // namespace
}  // namespace qm::diagram::testing

// The "Diagram Note" page of a note on the sample's diagram, selected as the
// explorer's Diagrams tree selects it: its Link Type set to "Model Object"
// asks for the object at once in the program's model browser, the link
// shows the table picked, and Undo takes the target and then the type back.
// The Outline Width chosen on the page is the width the diagram draws the
// note's border with.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "core/canvas_model.h"
#include "diagram_view.h"
#include "link_components.h"
#include "frame/main_frame.h"
#include "framework/link_target.h"
#include "grids/image_pages.h"
#include "grids/rich_text_page.h"
#include "hyperlink.h"
#include "model_browser_answers.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "selection/selection_request.h"
#include "settings_window_test.h"

namespace qm::program {
namespace {

namespace image = pages::grids::image;
namespace link_prop = pages::link_prop;

class ProgramDiagramNotePageTest : public pages::settings::testing::SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        ASSERT_NE(view(), nullptr);
        opf::transaction_object making(currentModel(), "Make Note");
        note_ = opf::framework::instance().create_object(nbx::meta_type::diagram_note, view()->modelView());
        ASSERT_NE(note_, nullptr);
        ASSERT_TRUE(note_->set_property(97, nbx::point_property(nbx::OPFPoint{40, 700})));
        ASSERT_TRUE(making.commit());
        QApplication::processEvents();
    }
    // The thickness of the note's left border as the diagram draws it now:
    // the ink across the edge, half way down the box (a pixel half covered
    // by a smoothed line counts half); `colour` gets the colour on the edge.
    int drawnBorderWidth(QColor* colour = nullptr) {
        auto* box = dynamic_cast<diagram::links::NoteComponent*>(view()->canvas().componentForDrawable(note_));
        EXPECT_NE(box, nullptr) << "the note is on the diagram";
        if (box == nullptr) return -1;
        view()->centerOn(box);
        view()->viewport()->repaint();
        QApplication::processEvents();
        const QRectF rect = box->boxRect();
        // Across the top side a quarter along: clear of the handles a selected
        // note shows at its corners and at the middle of its sides.
        const QPoint edge = view()->mapFromScene(QPointF(rect.left() + rect.width() / 4, rect.top()));
        const QImage drawn = view()->viewport()->grab().toImage();
        double ink = 0;
        for (int y = edge.y() - 8; y <= edge.y() + 8; ++y)
            if (drawn.rect().contains(edge.x(), y)) {
                const QColor c(drawn.pixel(edge.x(), y));
                ink += (255 - std::min({c.red(), c.green(), c.blue()})) / 255.0;
            }
        if (colour != nullptr && drawn.rect().contains(edge)) *colour = QColor(drawn.pixel(edge));
        return static_cast<int>(std::lround(ink));
    }
    opf::object* note_ = nullptr;
};

TEST_F(ProgramDiagramNotePageTest, AModelObjectLinkIsPickedInTheModelBrowserAtOnce) {
    frame().SelectObjects(shell::singleObjectRequest({note_}));
    QApplication::processEvents();
    auto* page = dynamic_cast<pages::grids::CPPRTFText*>(this->page("Diagram Note"));
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->editor(), nullptr);
    auto* types = controlOf<QComboBox>(page, image::typeCombo);
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 4) << "<None>, Model Object, File, URL";
    EXPECT_FALSE(page->control(image::link)->isVisibleTo(page)) << "no link yet";

    const int before = undoCount();
    QString asked;
    answerNext([&asked](QDialog& dialog) { return test_support::pickTableInModelBrowser(dialog, "ORDERS", asked); });
    choose(types, "Model Object");
    EXPECT_EQ(asked, "modelBrowser");
    EXPECT_EQ(nbx::NBXObject::shortProp(note_, link_prop::type, 0), 1);
    EXPECT_EQ(opf::value_of<opf::object*>(*note_, link_prop::reference, nullptr), tableNamed("ORDERS"));
    EXPECT_EQ(undoCount(), before + 2) << "the type and the target, each one change";
    pages::CnubixHyperlink* link = pages::CnubixHyperlink::attachTo(page->control(image::link));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(page->control(image::link)->isVisibleTo(page));
    EXPECT_TRUE(link->text().endsWith("ORDERS")) << link->text().toStdString();
    EXPECT_FALSE(page->control(image::pathEdit)->isVisibleTo(page));
    screenshot("diagram-note-page-model-object");

    // Browse asks again; CUSTOMER replaces ORDERS.
    answerNext([&asked](QDialog& dialog) { return test_support::pickTableInModelBrowser(dialog, "CUSTOMER", asked); });
    QTest::mouseClick(controlOf<QPushButton>(page, image::browse), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<opf::object*>(*note_, link_prop::reference, nullptr), tableNamed("CUSTOMER"));
    EXPECT_TRUE(link->text().endsWith("CUSTOMER")) << link->text().toStdString();
    undo();
    EXPECT_TRUE(link->text().endsWith("ORDERS")) << "the page follows the undo";
    undo();
    undo();
    EXPECT_EQ(nbx::NBXObject::shortProp(note_, link_prop::type, 0), 0);
    EXPECT_EQ(types->currentIndex(), 0);
    EXPECT_FALSE(page->control(image::browse)->isVisibleTo(page));
    redo();
    EXPECT_EQ(types->currentText(), "Model Object");
}

TEST_F(ProgramDiagramNotePageTest, TheOutlineWidthChosenOnThePageIsTheWidthTheDiagramDrawsTheNoteWith) {
    frame().SelectObjects(shell::singleObjectRequest({note_}));
    QApplication::processEvents();
    auto* page = dynamic_cast<pages::grids::CPPRTFText*>(this->page("Diagram Note"));
    ASSERT_NE(page, nullptr);
    auto* widths = controlOf<QComboBox>(page, pages::grids::richText::outlineWidth);
    ASSERT_NE(widths, nullptr);
    EXPECT_TRUE(widths->isVisibleTo(page));
    EXPECT_EQ(widths->currentText(), "1");
    EXPECT_EQ(drawnBorderWidth(), 1);

    const int before = undoCount();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    choose(widths, "6");
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Change Line Size");
    EXPECT_EQ(nbx::NBXObject::intProp(note_, pages::grids::richText::lineWidth), 6);
    EXPECT_EQ(drawnBorderWidth(), 6);

    // The Outline Color is the colour the border is drawn in.
    pickColour(controlOf<QPushButton>(page, pages::grids::richText::outlineColour), QColor(200, 0, 0));
    EXPECT_EQ(lastUndoName(), "Change Line Color");
    QColor edge;
    EXPECT_EQ(drawnBorderWidth(&edge), 6);
    EXPECT_EQ(edge, QColor(200, 0, 0));
    screenshot("diagram-note-page-outline");
    undo();
    EXPECT_EQ(drawnBorderWidth(&edge), 6);
    EXPECT_EQ(edge, QColor(Qt::black));
    undo();
    EXPECT_EQ(widths->currentText(), "1") << "the page follows the undo";
    EXPECT_EQ(drawnBorderWidth(), 1);
}

}  // namespace
}  // namespace qm::program

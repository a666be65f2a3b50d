// A box that goes while the user drags it (its figure deleted or hidden by
// a change from elsewhere, a script's or an undo's): the drag lets go of it
// and moves the boxes that are still there, as one "Move Graphics".

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <string>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_controller.h"
#include "diagram_view.h"
#include "interaction_fixture.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::diagram::interaction::testing {
namespace {

constexpr std::uint32_t kNotDisplayed = 77;

struct GoneCase {
    const char* name;
    std::function<bool(opf::object* figure)> takeAway;
};

const GoneCase kGoneCases[] = {
    {"FigureDeleted", [](opf::object* figure) { return opf::framework::instance().delete_object(figure); }},
    {"FigureHidden", [](opf::object* figure) { return figure->set_property(kNotDisplayed, opf::bool_property(true)); }},
};

class ComponentsGone : public InteractionTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(ComponentsGone, ABoxThatGoesDuringADragIsLetGoAndTheOthersMove) {
    const GoneCase& c = GetParam();
    {
        open();
        CnubixView* view = activeView();
        click(namePoint("CUSTOMER"));
        click(namePoint("PRODUCT"), Qt::ShiftModifier);
        ASSERT_TRUE(boxNamed("CUSTOMER")->isSelected());
        ASSERT_TRUE(boxNamed("PRODUCT")->isSelected());
        const QPointF productBefore = boxNamed("PRODUCT")->pos();
        opf::object* figure = boxNamed("CUSTOMER")->drawable();
        QWidget* viewport = view->viewport();
        const QPoint from = namePoint("PRODUCT");
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 4; ++i) {
            const QPoint step = from + QPoint(10 * i, 20 * i);
            QMouseEvent move(QEvent::MouseMove, step, viewport->mapToGlobal(step), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
        }
        // Meanwhile a change elsewhere takes CUSTOMER's box away, and the
        // box is deleted once the change has been told.
        opf::model& m = *currentModel();
        m.begin_transaction("Elsewhere");
        ASSERT_TRUE(c.takeAway(figure));
        m.end_transaction();
        QApplication::processEvents();
        EXPECT_EQ(view->controller().doomedCount(), 0u) << "the box was deleted";
        ASSERT_EQ(boxNamed("CUSTOMER"), nullptr);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(40, 80));
        QApplication::processEvents();
        settle();
        EXPECT_EQ(boxNamed("PRODUCT")->pos(), productBefore + QPointF(40, 80)) << "the box still there moved";
        EXPECT_EQ(m.undo_name(), "Move Graphics");
        diagramScreenshot(QStringLiteral("drag-after-a-box-went-") + QString::fromLatin1(c.name));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ComponentsGone, ::testing::ValuesIn(kGoneCases),
                         [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::diagram::interaction::testing

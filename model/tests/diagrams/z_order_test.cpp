// The paint order of a diagram: three layers back to front (notes and
// shapes, relation lines, table symbols), moves inside a layer only, and
// the property gone with the last drawable.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_view.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"

namespace {

using nbx::diagrams::NBXModelView;
namespace type = nbx::meta_type;

constexpr std::uint32_t zOrderTestNone = static_cast<std::uint32_t>(-1);

struct ZOrder : ::testing::Test {
    void SetUp() override {
        diagram = m.create(type::diagram, m.create(type::model_subset, nullptr, "S"), "D");
        ASSERT_NE(diagram, nullptr);
    }

    opf::object* add(std::uint32_t drawable_type) {
        opf::object* d = m.create(drawable_type, diagram);
        EXPECT_NE(d, nullptr);
        return d;
    }

    std::vector<opf::object*> order() const {
        std::vector<opf::object*> out;
        const opf::value_ref value = diagram->read_property(NBXModelView::z_order);
        if (const opf::vector_property* list = value.as_vector())
            for (const opf::abstract_property* element : list->elements())
                out.push_back(dynamic_cast<const opf::reference_property*>(element)->value());
        return out;
    }

    nbx_test::object_test_model m;
    opf::object* diagram = nullptr;
};

TEST_F(ZOrder, EachDrawableGoesIntoItsLayer) {
    EXPECT_FALSE(diagram->has_property(NBXModelView::z_order)) << "a diagram without drawables has none";
    opf::object* t1 = add(type::table_graphics);
    opf::object* t2 = add(type::view_graphics);
    opf::object* note = add(type::diagram_note);
    EXPECT_EQ(order(), (std::vector<opf::object*>{note, t1, t2})) << "a note goes to the back";
    opf::object* line = add(type::relation_graphics);
    EXPECT_EQ(order(), (std::vector<opf::object*>{note, line, t1, t2})) << "a line goes before the first table";
    opf::object* shape = add(type::rectangle);
    EXPECT_EQ(order(), (std::vector<opf::object*>{note, shape, line, t1, t2}));
    opf::object* t3 = add(type::object_graphics);
    EXPECT_EQ(order().back(), t3) << "a table symbol goes to the front";
    EXPECT_TRUE(NBXModelView::zOrderIsConsistent(diagram, nullptr));
    EXPECT_EQ(NBXModelView::drawablePosition(diagram, line), 2u);
    (void)t3;
}

TEST_F(ZOrder, RemovingTheLastDrawableDeletesTheOrderAndUndoGivesItBack) {
    opf::object* t1 = add(type::table_graphics);
    opf::object* note = add(type::diagram_note);
    m.commit();
    const std::string before = m.bytes();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(t1));
    EXPECT_EQ(order(), std::vector<opf::object*>{note});
    ASSERT_TRUE(opf::framework::instance().delete_object(note));
    EXPECT_FALSE(diagram->has_property(NBXModelView::z_order));
    m.commit();
    m.model().undo();
    EXPECT_EQ(m.bytes(), before);
}

TEST_F(ZOrder, ValidationFindsMissingDrawablesAndLayersOutOfOrder) {
    opf::object* t1 = add(type::table_graphics);
    opf::object* line = add(type::relation_graphics);
    std::string reason;
    ASSERT_TRUE(NBXModelView::zOrderIsConsistent(diagram, &reason)) << reason;
    ASSERT_TRUE(m.set(diagram, NBXModelView::z_order, [&] {
        opf::vector_property v;
        v.push_back(new opf::reference_property(t1));
        v.push_back(new opf::reference_property(line));
        return v;
    }()));
    EXPECT_FALSE(NBXModelView::zOrderIsConsistent(diagram, &reason));
    EXPECT_NE(reason.find("out of order"), std::string::npos);
    ASSERT_TRUE(m.set(diagram, NBXModelView::z_order, [&] {
        opf::vector_property v;
        v.push_back(new opf::reference_property(t1));
        return v;
    }()));
    EXPECT_FALSE(NBXModelView::zOrderIsConsistent(diagram, &reason));
    EXPECT_NE(reason.find("not in its Z Order"), std::string::npos);
}

TEST_F(ZOrder, MovesStayInsideTheLayer) {
    opf::object* n1 = add(type::diagram_note);
    opf::object* n2 = add(type::rectangle);
    opf::object* r1 = add(type::relation_graphics);
    opf::object* r2 = add(type::relation_graphics);
    opf::object* r3 = add(type::view_relation_graphics);
    opf::object* t1 = add(type::table_graphics);
    opf::object* t2 = add(type::table_graphics);
    ASSERT_EQ(order(), (std::vector<opf::object*>{n1, n2, r1, r2, r3, t1, t2}));

    struct row {
        opf::object* d;
        bool forward;
        bool backward;
        std::uint32_t front;
        std::uint32_t back;
    };
    const row rows[] = {
        {n1, true, false, 1, 0},                                                     // the back-most note
        {n2, false, true, 1, 0},                                                     // the next one is a line
        {r1, false, false, 4, 2},                                                    // lines never move one step
        {r3, false, false, 4, 2}, {t1, true, false, 6, 5}, {t2, false, true, 6, 5},  // already in front
    };
    for (const row& r : rows) {
        SCOPED_TRACE(NBXModelView::drawablePosition(diagram, r.d));
        EXPECT_EQ(NBXModelView::canMoveDrawableForward(diagram, r.d), r.forward);
        EXPECT_EQ(NBXModelView::canMoveDrawableBackward(diagram, r.d), r.backward);
        EXPECT_EQ(NBXModelView::drawableFrontPosition(diagram, r.d), r.front);
        EXPECT_EQ(NBXModelView::drawableBackPosition(diagram, r.d), r.back);
    }
    opf::object* stray = m.create(type::table_graphics, nullptr);
    EXPECT_EQ(NBXModelView::drawablePosition(diagram, stray), zOrderTestNone);
    EXPECT_FALSE(NBXModelView::canMoveDrawableForward(diagram, stray));
    EXPECT_FALSE(NBXModelView::canMoveDrawableBackward(diagram, stray));
    (void)r2;
}

}  // namespace

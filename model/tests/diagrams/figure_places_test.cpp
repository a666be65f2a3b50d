// Where a model subset puts the figure of an object it is given: the first
// free place of the searched ones, else below every figure, after every
// kind of change the diagram's figures may have gone through since the last
// figure was placed (moves, sizes, deletions, undo, redo, rollbacks, a
// template's size), so that what is kept of the figures between two
// placements is never behind the diagram.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace {

using nbx::OPFPoint;
using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXModelSubset;
namespace type = nbx::meta_type;

// The searched places: steps of a new figure (160 x 80) and the gap (20).
OPFPoint cell(int across, int down) { return {100 + across * 180, 100 + down * 100}; }

struct FigurePlaces : ::testing::Test {
    void SetUp() override {
        subset = m.create(type::model_subset, nullptr, "S");
        ASSERT_NE(subset, nullptr);
        diagram = subset->child_at(type::diagram, 0);
        ASSERT_NE(diagram, nullptr);
        m.commit();
    }

    // A table made and given to the subset in the open transaction.
    opf::object* addTable() {
        opf::object* table = m.create(type::table, nullptr, "T" + std::to_string(tables.size() + 1));
        EXPECT_NE(table, nullptr);
        EXPECT_TRUE(NBXModelSubset::addObject(subset, table));
        tables.push_back(table);
        opf::object* figure = NBXDrawable::findObjectDrawable(diagram, table);
        EXPECT_NE(figure, nullptr);
        figures.push_back(figure);
        return figure;
    }
    opf::object* placeTable() {
        opf::object* figure = addTable();
        m.commit();
        return figure;
    }
    void placeTables(int count) {
        for (int i = 0; i < count; ++i) placeTable();
    }

    static OPFPoint at(const opf::object* figure) {
        return opf::value_of<OPFPoint>(*figure, NBXDrawable::top_left_point, OPFPoint{});
    }
    static OPFPoint size(const opf::object* figure) {
        const auto width = opf::value_of<std::int32_t>(*figure, NBXDrawable::width, 0);
        const auto height = opf::value_of<std::int32_t>(*figure, NBXDrawable::height, 0);
        return width > 0 && height > 0 ? OPFPoint{width, height} : OPFPoint{160, 80};
    }
    // Where a figure goes when it goes below the figure.
    static OPFPoint below(const opf::object* figure) { return {100, at(figure).y + size(figure).y + 20}; }

    void move(opf::object* figure, OPFPoint to) {
        ASSERT_TRUE(m.set(figure, NBXDrawable::top_left_point, nbx::point_property(to)));
        m.commit();
    }
    // A figure without both is sized as a new one.
    void setSize(opf::object* o, std::int32_t width, std::int32_t height) {
        ASSERT_TRUE(m.set(o, NBXDrawable::width, opf::int_property(width)));
        ASSERT_TRUE(m.set(o, NBXDrawable::height, opf::int_property(height)));
        m.commit();
    }
    // The last transaction undone; when it placed a table, the table and
    // its figure are forgotten here too (the model frees them later).
    void undo(bool placedTable = false) {
        ASSERT_TRUE(m.model().can_undo());
        m.model().undo();
        if (placedTable) forgetLast();
    }
    void redo() {
        ASSERT_TRUE(m.model().can_redo());
        m.model().redo();
    }
    // 65 figures, the lowest moved down to 4000, a figure placed below it,
    // then the placement and the move undone.
    void moveTheLowestDownPlaceOneAndUndoBoth() {
        placeTables(65);
        move(figures[64], {100, 4000});
        placeTable();
        undo(true);
        undo();
    }
    void forgetLast() {
        figures.pop_back();
        tables.pop_back();
    }
    void deleteTable(std::size_t index) {
        m.begin();
        ASSERT_TRUE(opf::framework::instance().delete_object(tables[index]));
        m.commit();
    }

    // No two figures of the diagram overlap or touch closer than the gap.
    void expectApart(const opf::object* placed) const {
        const OPFPoint a = at(placed);
        const OPFPoint as = size(placed);
        for (const opf::object* other : figures) {
            if (other == placed || other->state() == opf::state_deleted || other->owner() != diagram) continue;
            const OPFPoint b = at(other);
            const OPFPoint bs = size(other);
            const bool apart = a.x >= b.x + bs.x + 20 || b.x >= a.x + as.x + 20 || a.y >= b.y + bs.y + 20 ||
                               b.y >= a.y + as.y + 20;
            EXPECT_TRUE(apart) << "(" << a.x << ", " << a.y << ") meets (" << b.x << ", " << b.y << ")";
        }
    }

    nbx_test::object_test_model m;
    opf::object* subset = nullptr;
    opf::object* diagram = nullptr;
    std::vector<opf::object*> tables;
    std::vector<opf::object*> figures;
};

struct Case {
    const char* name;
    // What the diagram went through; the place the next figure takes.
    std::function<void(FigurePlaces&)> edit;
    std::function<OPFPoint(FigurePlaces&)> expected;
};

const Case cases[] = {
    {"the first places in turn", [](FigurePlaces& f) { f.placeTables(3); },
     [](FigurePlaces&) { return cell(3, 0); }},
    {"two in one transaction",
     [](FigurePlaces& f) {
         f.addTable();
         f.addTable();
     },
     [](FigurePlaces&) { return cell(2, 0); }},
    {"a figure moved onto the next free place",
     [](FigurePlaces& f) {
         f.placeTables(2);
         f.move(f.figures[1], cell(2, 0));
     },
     [](FigurePlaces&) { return cell(1, 0); }},
    {"a figure moved away frees its place",
     [](FigurePlaces& f) {
         f.placeTables(3);
         f.move(f.figures[0], {3000, 3000});
     },
     [](FigurePlaces&) { return cell(0, 0); }},
    {"below every figure once the places are taken", [](FigurePlaces& f) { f.placeTables(64); },
     [](FigurePlaces& f) { return f.below(f.figures[63]); }},
    {"the lowest figure moved lower",
     [](FigurePlaces& f) {
         f.placeTables(65);
         f.move(f.figures[64], {100, 4000});
     },
     [](FigurePlaces&) { return OPFPoint{100, 4000 + 80 + 20}; }},
    {"the lowest figure moved up into a searched place's row, clear of it",
     [](FigurePlaces& f) {
         f.placeTables(66);
         f.move(f.figures[65], {3000, 100});
     },
     [](FigurePlaces& f) { return f.below(f.figures[64]); }},
    {"the lowest figure made taller",
     [](FigurePlaces& f) {
         f.placeTables(65);
         f.setSize(f.figures[64], 160, 400);
     },
     [](FigurePlaces& f) { return OPFPoint{100, f.at(f.figures[64]).y + 400 + 20}; }},
    {"a deleted table's place is free again",
     [](FigurePlaces& f) {
         f.placeTables(64);
         f.deleteTable(10);
     },
     [](FigurePlaces&) { return cell(2, 1); }},
    {"the lowest table deleted",
     [](FigurePlaces& f) {
         f.placeTables(65);
         f.deleteTable(64);
     },
     [](FigurePlaces& f) { return f.below(f.figures[63]); }},
    // Each undo below follows a placement, so that what was kept of the
    // figures before the undo was looked at and is behind the diagram after.
    {"a move undone", [](FigurePlaces& f) { f.moveTheLowestDownPlaceOneAndUndoBoth(); },
     [](FigurePlaces& f) { return f.below(f.figures[64]); }},
    {"a move undone and redone",
     [](FigurePlaces& f) {
         f.moveTheLowestDownPlaceOneAndUndoBoth();
         f.redo();
     },
     [](FigurePlaces&) { return OPFPoint{100, 4000 + 80 + 20}; }},
    {"a deletion undone",
     [](FigurePlaces& f) {
         f.placeTables(3);
         f.deleteTable(0);
         f.undo();
     },
     [](FigurePlaces&) { return cell(3, 0); }},
    {"the last placed figure undone",
     [](FigurePlaces& f) {
         f.placeTables(65);
         f.undo(true);
     },
     [](FigurePlaces& f) { return f.below(f.figures[63]); }},
    {"a move and a placement rolled back",
     [](FigurePlaces& f) {
         f.placeTables(3);
         f.m.begin();
         ASSERT_TRUE(f.figures[0]->set_property(NBXDrawable::top_left_point, nbx::point_property(cell(3, 0))));
         f.addTable();
         f.m.model().rollback_transaction();
         f.forgetLast();
     },
     [](FigurePlaces&) { return cell(3, 0); }},
};

class EveryChange : public FigurePlaces, public ::testing::WithParamInterface<Case> {};

TEST_P(EveryChange, TheNextFigureGoesWhereTheDiagramAsItStandsLeavesRoom) {
    GetParam().edit(*this);
    if (HasFatalFailure()) return;
    const OPFPoint expected = GetParam().expected(*this);
    const opf::object* placed = placeTable();
    EXPECT_EQ(at(placed).x, expected.x);
    EXPECT_EQ(at(placed).y, expected.y);
    expectApart(placed);
    // And the one after it keeps clear of it too.
    expectApart(placeTable());
}

INSTANTIATE_TEST_SUITE_P(FigurePlaces, EveryChange, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             std::replace_if(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
                             return name;
                         });

}  // namespace

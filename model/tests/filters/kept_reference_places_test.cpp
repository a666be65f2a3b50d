// A column's place in its table's order, as kept between questions, is the
// place a search of the list from its start finds, after every kind of
// change of the list: a move, a column made or deleted, undo, redo, a
// rollback, and questions about other tables' lists in between.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "filters/kept_reference_places.h"
#include "hooks/tables/table_or_view.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

namespace type = meta_type;
using tables::NBXTableOrView;
constexpr std::uint32_t column_order_list = 225;
constexpr std::uint32_t an_oracle_kind = 62;  // Oracle 11g

TEST(KeptReferencePlaces, EveryColumnsPlaceIsTheOneASearchFindsAfterEachChange) {
    nbx_test::kind_model k(an_oracle_kind);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    std::vector<opf::object*> columns;
    for (int i = 0; i < 6; ++i) columns.push_back(k.m.create(type::column, table, "C" + std::to_string(i)));
    // More tables than the lists kept at once, asked about in between.
    std::vector<opf::object*> others;
    for (int i = 0; i < 5; ++i) {
        opf::object* other = k.m.create(type::table, nullptr, "U" + std::to_string(i));
        others.push_back(k.m.create(type::column, other, "X"));
    }
    k.m.commit();
    opf::model& m = k.m.model();
    const auto expectSearchedPlaces = [&](const char* after) {
        SCOPED_TRACE(after);
        for (opf::object* column : columns) {
            if (column->state() == opf::state_deleted) continue;
            EXPECT_EQ(NBXTableOrView::columnLogicalPosition(table, column),
                      opf::vector_prop_object_position(table, column, column_order_list));
        }
        for (opf::object* elsewhere : others) {
            EXPECT_EQ(NBXTableOrView::columnLogicalPosition(table, elsewhere), opf::not_found);
            EXPECT_EQ(NBXTableOrView::columnLogicalPosition(elsewhere->owner(), elsewhere), 0u);
        }
    };
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"made", [] {}},
        {"the last column moved first",
         [&] {
             k.m.begin();
             ASSERT_TRUE(NBXTableOrView::setColumnLogicalPosition(table, columns[5], 0));
             k.m.commit();
             ASSERT_EQ(NBXTableOrView::columnLogicalPosition(table, columns[5]), 0u);
         }},
        {"a column deleted",
         [&] {
             k.m.begin();
             ASSERT_TRUE(opf::framework::instance().delete_object(columns[2]));
             k.m.commit();
         }},
        {"a column made", [&] { columns.push_back(k.m.create(type::column, table, "C6")); k.m.commit(); }},
        {"undone",
         [&] {
             m.undo();
             columns.pop_back();  // its making undone: the model frees it later
         }},
        {"undone again", [&] { m.undo(); }},
        {"redone", [&] { m.redo(); }},
        {"a move in an open transaction",
         [&] {
             k.m.begin();
             ASSERT_TRUE(NBXTableOrView::setColumnLogicalPosition(table, columns[0], 3));
         }},
        {"that transaction rolled back", [&] { m.rollback_transaction(); }},
    };
    for (const Step& step : steps) {
        step.run();
        expectSearchedPlaces(step.what);
    }
}

}  // namespace
}  // namespace nbx

// Random edits of a table's columns, key, hidden flags, sync option and both
// orders: after every edit the orders and the key agree (every column once,
// key columns first and in key order, every validate hook passes), and
// undoing every edit gives back the starting model.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "column_order_fixture.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/transaction_object.h"
#include "validate_invariant.h"

namespace {

using namespace table_kinds_test;
using nbx::tables::NBXTableBase;
using nbx::tables::NBXTableOrView;

class random_edits : public column_order_fixture {
public:
    explicit random_edits(unsigned seed) : random_(seed) {}

    // One edit in its own transaction; false when it was refused (and so
    // left no trace).
    bool edit() {
        std::vector<opf::object*> columns;
        NBXTableBase::columns(table, columns);
        opf::object* column = columns.empty() ? nullptr : columns[pick(columns.size())];
        opf::transaction_object step(&m.model(), "Edit");
        bool done = true;
        switch (pick(7)) {
        case 0: done = NBXTableOrView::moveColumnLogicalOrderInDirection(table, column, pick(2) == 0 ? -1 : 1); break;
        case 1:
            done = column != nullptr &&
                   column->set_property(not_displayed,
                                        opf::bool_property(!nbx::NBXObject::boolProp(column, not_displayed, false)));
            break;
        case 2:
            done =
                column != nullptr && table->set_child_order(column, static_cast<std::uint32_t>(pick(columns.size())));
            break;
        case 3: done = this->column("N" + std::to_string(++added_)) != nullptr; break;
        case 4: done = columns.size() > 1 && opf::framework::instance().delete_object(column); break;
        case 5: done = table->set_property(sync_option, opf::bool_property(pick(2) == 0)); break;
        default:
            done = column != nullptr &&
                   (opf::vector_prop_object_position(key(), column, key_columns) == opf::not_found ? joinKey(column)
                                                                                                   : leaveKey(column));
        }
        if (!done) {
            step.rollback();
            return false;
        }
        return step.commit();
    }

    ::testing::AssertionResult ordersAgree() {
        std::vector<opf::object*> columns;
        NBXTableBase::columns(table, columns);
        std::vector<opf::object*> order;
        for (std::uint32_t i = 0; i < opf::vector_prop_size(table, logical_order); ++i) {
            order.push_back(opf::object_at_vector_prop_pos(table, logical_order, i));
        }
        const std::unordered_set<opf::object*> listed(order.begin(), order.end());
        if (order.size() != columns.size() || listed.size() != order.size()) {
            return ::testing::AssertionFailure() << "225 does not list every column once";
        }
        for (opf::object* c : columns) {
            if (!listed.contains(c)) return ::testing::AssertionFailure() << "a column is missing from 225";
        }
        const names key_order = keyOrder();
        const names logical_order_names = logical();
        if (!std::equal(key_order.begin(), key_order.end(), logical_order_names.begin())) {
            return ::testing::AssertionFailure() << "the key columns do not lead 225 in key order";
        }
        std::string report;
        if (!nbx_test::allValidateHooksPass(m.model(), &report)) return ::testing::AssertionFailure() << report;
        return ::testing::AssertionSuccess();
    }

private:
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    std::mt19937 random_;
    int added_ = 0;
};

TEST(ColumnOrderRandomEdits, TheOrdersAndTheKeyAlwaysAgreeAndUndoGivesTheStartBack) {
    for (const unsigned seed : {1u, 7u, 42u, 2024u}) {
        random_edits r(seed);
        ASSERT_TRUE(r.setSync(true));
        ASSERT_TRUE(r.joinKey(r.b));
        r.m.commit();
        const std::string start = r.m.bytes();
        int committed = 0;
        for (int i = 0; i < 150; ++i) {
            if (r.edit()) ++committed;
            ASSERT_TRUE(r.ordersAgree()) << "seed " << seed << " after edit " << i;
        }
        for (int i = 0; i < committed; ++i) r.m.model().undo();
        EXPECT_TRUE(column_order_fixture::sameModel(r.m.bytes(), start)) << "seed " << seed;
    }
}

}  // namespace

// After every commit of a random sequence of edits, every object passes the
// validate hooks of its type. Run under the sanitizers as well.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "validate_invariant.h"

namespace {

using nbx::NBXObject;
namespace type = nbx::meta_type;

TEST(ValidateInvariant, HoldsAfterEveryCommitOfRandomEdits) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(62), nullptr);
    m.commit();
    std::mt19937 random(20240517u);  // fixed: a failure repeats
    std::vector<opf::object*> tables;
    std::vector<opf::object*> columns;
    const auto pick = [&](std::vector<opf::object*>& from) -> opf::object* {
        std::vector<opf::object*> alive;
        for (opf::object* o : from)
            if (o->state() == opf::state_normal) alive.push_back(o);
        from = alive;
        if (alive.empty()) return nullptr;
        return alive[std::uniform_int_distribution<std::size_t>(0, alive.size() - 1)(random)];
    };
    for (int step = 0; step < 200; ++step) {
        opf::transaction_object edit(&m.model(), "Edit " + std::to_string(step));
        opf::object* table = pick(tables);
        opf::object* column = pick(columns);
        bool done = true;
        switch (std::uniform_int_distribution<int>(0, 7)(random)) {
        case 0:
        case 1:
            tables.push_back(opf::framework::instance().create_object(type::table, m.root()));
            done = tables.back() != nullptr;
            break;
        case 2:
            if (table != nullptr) {
                columns.push_back(opf::framework::instance().create_object(type::column, table));
                done = columns.back() != nullptr;
            }
            break;
        case 3:
            if (table != nullptr) done = table->set_property(1, opf::string_property("T" + std::to_string(step)));
            break;
        case 4:
            if (column != nullptr) done = NBXObject::setComment(column, "comment " + std::to_string(step));
            break;
        case 5:
            if (table != nullptr) done = NBXObject::setGenerateToDb(table, step % 2 == 0);
            break;
        case 6:
            if (column != nullptr) done = opf::framework::instance().delete_object(column);
            break;
        case 7:
            if (table != nullptr) done = NBXObject::moveObjectOrderInDirection(table, 1) || true;
            break;
        }
        if (!done) {
            if (edit.is_open()) edit.rollback();
        } else if (edit.is_open()) {
            ASSERT_TRUE(edit.commit()) << "step " << step;
        }
        std::string report;
        ASSERT_TRUE(nbx_test::allValidateHooksPass(m.model(), &report)) << "step " << step << "\n" << report;
    }
}

}  // namespace

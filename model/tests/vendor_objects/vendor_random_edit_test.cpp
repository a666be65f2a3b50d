// Random edits of materialized views, SQL Server storage objects and DB2
// z/OS objects: after every committed edit every validate hook passes, undo
// and redo replay it exactly, and undoing a seed's edits, or those of every
// seed, gives the bytes before them.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "random_edits.h"
#include "validate_invariant.h"

namespace {

namespace type = nbx::meta_type;

constexpr std::uint32_t vendor_random_edit_test_oracle_11g = 62;
constexpr std::uint32_t vendor_random_edit_test_sql_server_2012 = 306;
constexpr std::uint32_t vendor_random_edit_test_db2_9_zos = 230;

using edit = std::function<bool(int step)>;

class VendorRandomEdits : public ::testing::TestWithParam<std::uint32_t> {
protected:
    VendorRandomEdits() : k(GetParam()) {
        table = k.m.create(type::table, nullptr, "T0");
        k.m.create(type::column, table, "C0");
        k.m.commit();
    }

    // One draw per statement: the order of a call's arguments is the

    // compiler's, and a seed must mean the same walk everywhere.

    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }
    bool coin() { return pick(2) == 1; }

    std::vector<opf::object*> childrenOf(const opf::object* owner, std::uint32_t t) const {
        std::vector<opf::object*> out;
        opf::children_by_type(owner, out, t);
        return out;
    }
    opf::object* any(std::uint32_t t, const opf::object* owner = nullptr) {
        const std::vector<opf::object*> found = childrenOf(owner != nullptr ? owner : k.m.root(), t);
        return found.empty() ? nullptr : found[pick(found.size())];
    }
    opf::object* make(std::uint32_t t, opf::object* owner, int step) {
        opf::object* o = opf::framework::instance().create_object(t, owner != nullptr ? owner : k.m.root());
        if (o != nullptr && !o->set_property(1, opf::string_property("N" + std::to_string(step)))) return nullptr;
        return o;
    }
    // As a property page would: only what the object's rules allow now.
    static bool settable(const opf::object* o, std::uint32_t id) {
        return o != nullptr && nbx::NBXObject::allowsPropToBeSet(o, id);
    }
    bool setBool(opf::object* o, std::uint32_t id) {
        return !settable(o, id) || o->set_property(id, opf::bool_property(coin()));
    }
    bool setRef(opf::object* o, std::uint32_t id, opf::object* target) {
        return !settable(o, id) || target == nullptr || o->set_property(id, opf::reference_property(target));
    }
    bool drop(opf::object* o, std::uint32_t id) { return o == nullptr || o->delete_property(id); }

    std::vector<edit> sqlServerEdits() {
        return {
            [this](int s) { return make(type::filegroup, nullptr, s) != nullptr; },
            [this](int) { return setBool(any(type::filegroup), 755); },
            [this](int) { return setBool(any(type::filegroup), 756); },
            [this](int s) { return make(type::full_text_catalog, nullptr, s) != nullptr; },
            [this](int) { return setBool(any(type::full_text_catalog), 729); },
            [this](int) { return setRef(table, 737, any(type::filegroup)); },
            [this](int) { return setBool(table, 758); },
            [this](int) { return drop(table, 737); },
            [this](int) { return opf::framework::instance().create_object(type::full_text_index, table) != nullptr; },
            [this](int) {
                opf::object* ft = any(type::full_text_index, table);
                return ft == nullptr ||
                       ft->set_property(731, opf::short_property(static_cast<std::int16_t>(1 + pick(3))));
            },
            [this](int) { return setBool(any(type::full_text_index, table), 732); },
        };
    }
    std::vector<edit> oracleEdits() {
        return {
            [this](int s) { return make(type::materialized_view, nullptr, s) != nullptr; },
            [this](int) { return setBool(any(type::materialized_view), 446); },
            [this](int) { return setBool(any(type::materialized_view), 454); },
            [this](int) { return setBool(any(type::materialized_view), 455); },
            [this](int) { return setBool(any(type::materialized_view), 377); },
            [this](int) { return setBool(any(type::materialized_view), 378); },
            [this](int) { return setBool(any(type::materialized_view), 444); },
            [this](int s) { return make(type::rollback_segment, nullptr, s) != nullptr; },
            [this](int) {
                opf::object* view = any(type::materialized_view);
                return setRef(view, 453, any(type::rollback_segment));
            },
            [this](int) {
                return opf::framework::instance().create_object(type::materialized_view_log, table) != nullptr;
            },
            [this](int) { return table->set_property(304, opf::short_property(static_cast<std::int16_t>(pick(2)))); },
            [this](int) { return setBool(any(type::materialized_view_log, table), 461); },
        };
    }
    std::vector<edit> db2zOSEdits() {
        return {
            [this](int s) { return make(type::database, nullptr, s) != nullptr; },
            [this](int) { return setBool(any(type::database), 1042); },
            [this](int) {
                opf::object* db = any(type::database);
                return db == nullptr || db->set_property(1086, opf::string_property(coin() ? "BP1" : "bp1"));
            },
            [this](int s) { return make(type::storage_group, nullptr, s) != nullptr; },
            [this](int) {
                opf::object* sg = any(type::storage_group);
                return sg == nullptr || sg->set_property(1091, opf::string_property(coin() ? "CAT" : "cat"));
            },
            [this](int s) { return make(type::tablespace, nullptr, s) != nullptr; },
            [this](int) {
                opf::object* ts = any(type::tablespace);
                return ts == nullptr || ts->set_property(990, opf::short_property(static_cast<std::int16_t>(pick(3))));
            },
            [this](int) {
                opf::object* ts = any(type::tablespace);
                return !settable(ts, 993) || ts->set_property(993, opf::long_property(opf::long_int(48)));
            },
            [this](int) {
                opf::object* ts = any(type::tablespace);
                return setRef(ts, 992, any(type::storage_group));
            },
        };
    }

    // One edit in a transaction of its own; a refused edit takes back only itself.
    void randomEdit(const std::vector<edit>& edits, int step) {
        opf::model& m = k.m.model();
        m.begin_transaction("Edit " + std::to_string(step));
        const bool done = edits[pick(edits.size())](step);
        if (!done && m.in_transaction()) m.rollback_all_transactions();
        if (m.in_transaction()) m.end_transaction();
    }

    bool undoAndRedoReplayTheLastEdit() {
        opf::model& m = k.m.model();
        if (!m.can_undo()) return true;
        const std::string now = k.m.bytes();
        m.undo();
        if (!m.can_redo()) return false;
        m.redo();
        return k.m.bytes() == now;
    }

    std::size_t undoDepth() const {
        opf::transaction_names names;
        k.m.model().undo_names(names, -1);
        return names.size();
    }

    nbx_test::kind_model k;
    opf::object* table = nullptr;
    std::mt19937 rng;
};

TEST_P(VendorRandomEdits, EveryEditLeavesAValidModelAndUndoAllGivesTheStart) {
    const std::vector<edit> edits = GetParam() == vendor_random_edit_test_sql_server_2012 ? sqlServerEdits()
                                    : GetParam() == vendor_random_edit_test_oracle_11g    ? oracleEdits()
                                                                                          : db2zOSEdits();
    const std::string start = k.m.bytesWithoutIdCounter();
    const std::size_t built = undoDepth();
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        rng.seed(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string before = k.m.bytesWithoutIdCounter();
        const std::size_t done = undoDepth();
        for (int step = 0; step < 30; ++step) {
            randomEdit(edits, step);
            std::string report;
            ASSERT_TRUE(nbx_test::allValidateHooksPass(k.m.model(), &report))
                << "after step " << step << " (" << k.m.model().undo_name() << ")\n"
                << report;
            ASSERT_TRUE(undoAndRedoReplayTheLastEdit()) << "after step " << step;
        }
        // Each seed undoes and redoes its own edits, the end all of them:
        // every edit is taken back twice, not once per later seed.
        ASSERT_TRUE(nbx_test::undoAllAndRedoAll(k.m, done, before)) << "the seed's edits";
    }
    ASSERT_TRUE(nbx_test::undoAllAndRedoAll(k.m, built, start)) << "the edits of every seed";
}

INSTANTIATE_TEST_SUITE_P(Families, VendorRandomEdits,
                         ::testing::Values(vendor_random_edit_test_sql_server_2012, vendor_random_edit_test_oracle_11g,
                                           vendor_random_edit_test_db2_9_zos));

}  // namespace

// The order in which the framework walks the objects that react to a change:
// the observers of a changed object, the objects that inherit from or refer
// to a deleted one. It is the order of the objects' ids, whatever addresses
// the objects took, so that the same edits of the same model run the same
// hooks in the same order in every build and every run.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/transaction_object.h"
#include "spy_hooks.h"

namespace walk_order_test {

using opf_test::scratch_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;
namespace spy = opf_test::spy;

std::vector<std::uint32_t> ids_of(const std::vector<opf::object*>& objects) {
    std::vector<std::uint32_t> ids;
    for (const opf::object* o : objects) ids.push_back(o->id());
    return ids;
}

class WalkOrderTest : public ::testing::Test {
protected:
    spy::installed_first spies_;
    opf::framework& fw = opf::framework::instance();
    spy::journal& j = spy::current();

    static void edit(opf::model& model, const std::function<void()>& change) {
        opf::transaction_object t(&model, "Edit");
        change();
        ASSERT_TRUE(t.commit());
    }

    // The ids of the objects the calls of one hook kind were made on, in
    // turn, those of `only`.
    std::vector<std::uint32_t> calledInTurn(int kind, const std::vector<opf::object*>& only) const {
        std::vector<std::uint32_t> ids;
        for (const spy::call& c : j.of(kind))
            if (std::find(only.begin(), only.end(), c.o()) != only.end()) ids.push_back(c.o()->id());
        return ids;
    }
};

// The tables that react lie in their container in shuffled order, and a file
// read makes them in the order they lie: their addresses no longer rise (nor
// fall) with their ids.
TEST_F(WalkOrderTest, ObserversInheritorsAndReferrersReactInIdOrderWhateverTheirAddresses) {
    struct walk_case {
        const char* what;
        std::function<bool(opf::object* target, opf::object* table)> link;
        // The objects linked to the target as the target hands them out;
        // none for the observers, which it hands out in address order.
        std::function<std::vector<opf::object*>(const opf::object* target)> listed;
        std::function<bool(opf::object* target)> change;
        int kind;
    };
    const walk_case cases[] = {
        {"observers hear a change", [](opf::object* t, opf::object* c) { return t->add_observer(c); }, nullptr,
         [](opf::object* t) { return t->set_property(prop::comment, opf::string_property("changed")); },
         opf::semantic_kind::update},
        {"inheritors let go of the deleted template",
         [](opf::object* t, opf::object* c) { return c->add_inherits_from(t); },
         [](const opf::object* t) { return t->inheriting_objects(); },
         [this](opf::object* t) { return fw.delete_object(t); }, opf::semantic_kind::pre_cancel_inherits_from},
        {"referrers let go of the deleted object",
         [](opf::object* t, opf::object* c) { return c->set_property(prop::buddy, opf::reference_property(t)); },
         [](const opf::object* t) { return t->referencing_objects(); },
         [this](opf::object* t) { return fw.delete_object(t); }, opf::semantic_kind::pre_prop_delete},
    };
    for (const walk_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file;
        {
            scratch_model m;
            opf::object* target = m.create(type::table, nullptr, "Target");
            opf::object* container = m.create(type::container, nullptr, "W");
            edit(m.model(), [&] {
                std::vector<opf::object*> tables;
                for (int i = 0; i < 40; ++i) tables.push_back(fw.create_object(type::table, container));
                std::vector<opf::object*> shuffled = tables;
                std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
                for (std::size_t i = 0; i < shuffled.size(); ++i)
                    ASSERT_TRUE(container->set_child_order(shuffled[i], static_cast<std::uint32_t>(i)));
                for (opf::object* table : tables) ASSERT_TRUE(c.link(target, table));
            });
            file = opf_test::files::save_binary(m.model());
        }
        opf_test::files::empty_model read;
        ASSERT_TRUE(opf_test::files::open_binary(read.model(), file));
        opf::object* root = read->as_object();
        opf::object* target = root->child_at(type::table, 0);
        std::vector<opf::object*> tables;
        root->child_at(type::container, 0)->children(tables);
        ASSERT_EQ(tables.size(), 40u);
        std::sort(tables.begin(), tables.end(),
                  [](const opf::object* a, const opf::object* b) { return a->id() < b->id(); });
        const auto by_address = [](const opf::object* a, const opf::object* b) { return std::less<>()(a, b); };
        ASSERT_FALSE(std::is_sorted(tables.begin(), tables.end(), by_address)) << "addresses rise with the ids";
        ASSERT_FALSE(std::is_sorted(tables.rbegin(), tables.rend(), by_address)) << "addresses fall with the ids";
        const std::vector<std::uint32_t> ids = ids_of(tables);
        if (c.listed) {
            EXPECT_EQ(ids_of(c.listed(target)), ids) << "handed out in id order";
        }
        j.reset();
        edit(read.model(), [&] { ASSERT_TRUE(c.change(target)); });
        EXPECT_EQ(calledInTurn(c.kind, tables), ids);
    }
}

}  // namespace walk_order_test

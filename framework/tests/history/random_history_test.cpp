// Random edit sequences, each edit in its own transaction; undoing them all
// must give back the starting model exactly, and redoing them all the end.

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using namespace opf;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

// A canonical text of the whole live tree: every object with its type, id,
// local values, not-inheritable marks, inherits-from list and children in
// order.
void dump(const object* o, std::ostringstream& out, int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o->type() << '#' << o->id();
    property_map values;
    o->local_properties(values);
    for (const auto& [id, value] : values) {
        out << ' ' << id << '=';
        if (auto* ref = dynamic_cast<const reference_property*>(value.get()))
            out << '@' << (ref->value() ? ref->value()->id() : 0);
        else if (auto* vec = dynamic_cast<const vector_property*>(value.get())) {
            out << '[';
            for (const abstract_property* e : vec->elements()) {
                if (auto* r = dynamic_cast<const reference_property*>(e))
                    out << '@' << (r->value() ? r->value()->id() : 0) << ',';
                else
                    out << e->as_string() << ',';
            }
            out << ']';
        } else {
            out << '"' << value->as_string() << '"';
        }
    }
    for (std::uint32_t id : o->not_inheritable_properties()) out << " !" << id;
    std::vector<object*> parents;
    o->inherits_from_list(parents);
    for (const object* p : parents) out << " ^" << p->id();
    out << " refs:" << o->referencing_objects().size() << " heirs:" << o->inheriting_objects().size() << '\n';
    for (const object* child : o->children()) dump(child, out, depth + 1);
}

std::string snapshot(model& m) {
    std::ostringstream out;
    dump(m.as_object(), out, 0);
    std::vector<object*> all;
    m.all_objects(all);
    out << "objects:" << all.size();
    return out.str();
}

// A random edit may be refused (a cycle, a deleted target...): its answer
// is not the point, the history it leaves is.
class random_history_test_random_editor {
public:
    random_history_test_random_editor(model& m, std::uint32_t seed) : m_(m), rng_(seed) {}

    // One random edit inside its own transaction.
    void step() {
        transaction_object t(&m_, "Random edit");
        switch (pick(9)) {
        case 0: create(); break;
        case 1: remove(); break;
        case 2: set_text(); break;
        case 3: set_reference(); break;
        case 4: vector_insert(); break;
        case 5: vector_delete(); break;
        case 6: move(); break;
        case 7: inherit(); break;
        case 8: uninherit(); break;
        }
        (void)t.commit();
    }

private:
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    std::vector<object*> live(std::uint32_t wanted_type) const {
        std::vector<object*> all;
        m_.all_objects(all);
        std::vector<object*> out;
        for (object* o : all)
            if (o->type() == wanted_type && o->state() == state_normal) out.push_back(o);
        return out;
    }

    object* any(std::uint32_t wanted_type) {
        std::vector<object*> candidates = live(wanted_type);
        return candidates.empty() ? nullptr : candidates[pick(candidates.size())];
    }

    void create() {
        if (object* table = any(type::table); table && pick(2) == 0) {
            (void)framework::instance().create_object(type::column, table);
        } else {
            object* owner = any(type::container);
            (void)framework::instance().create_object(type::table, owner ? owner : m_.as_object());
        }
    }

    void remove() {
        std::uint32_t kinds[] = {type::table, type::column, type::container};
        if (object* victim = any(kinds[pick(3)])) {
            (void)framework::instance().delete_object(victim);
        }
    }

    void set_text() {
        if (object* o = any(pick(2) ? type::table : type::column)) {
            (void)o->set_property(property_id::name, string_property("N" + std::to_string(pick(1000))));
        }
    }

    void set_reference() {
        object* from = any(type::table);
        object* to = any(type::table);
        if (from && to) {
            (void)from->set_property(prop::buddy, reference_property(to));
        }
    }

    void vector_insert() {
        object* o = any(type::table);
        if (!o) return;
        if (pick(2) == 0) {
            (void)o->append_vecprop_element(prop::tags, int_property(static_cast<std::int32_t>(pick(100))));
        } else if (object* target = any(type::column)) {
            (void)o->append_vecprop_element(prop::tags, reference_property(target));
        }
    }

    void vector_delete() {
        object* o = any(type::table);
        if (!o) return;
        auto tags = o->get_local_property(prop::tags);
        auto* vec = dynamic_cast<vector_property*>(tags.get());
        if (vec && !vec->empty()) {
            (void)o->delete_vecprop_element(prop::tags, static_cast<std::uint32_t>(pick(vec->size())));
        }
    }

    void move() {
        object* table = any(type::table);
        object* container = any(type::container);
        if (!table) return;
        if (container && table->owner() != container)
            (void)table->set_owner(container);
        else if (table->owner()) {
            (void)table->owner()->set_child_order(table, 0);
        }
    }

    void inherit() {
        object* heir = any(type::table);
        object* parent = any(type::table);
        if (heir && parent && heir != parent && !parent->inherits_from(heir, true) &&
            !heir->inherits_from(parent, false)) {
            (void)heir->add_inherits_from(parent);
        }
    }

    void uninherit() {
        object* heir = any(type::table);
        if (heir && heir->inherits_from_at(0)) {
            (void)heir->cancel_inherits_from(heir->inherits_from_at(0));
        }
    }

    model& m_;
    std::mt19937 rng_;
};

class RandomHistory : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomHistory, UndoAllGivesTheStartRedoAllTheEnd) {
    opf_test::scratch_model m;
    m.create(type::container, nullptr, "C");
    m.create(type::table, nullptr, "T");
    m->clear_history();
    const std::string start = snapshot(m.model());

    random_history_test_random_editor editor(m.model(), GetParam());
    for (int i = 0; i < 150; ++i) editor.step();
    const std::string end = snapshot(m.model());
    ASSERT_NE(end, start) << "the random edits changed nothing";

    int undone = 0;
    while (m->can_undo()) {
        m->undo();
        ++undone;
    }
    EXPECT_EQ(snapshot(m.model()), start) << "seed " << GetParam() << " after " << undone << " undos";

    while (m->can_redo()) m->redo();
    EXPECT_EQ(snapshot(m.model()), end) << "seed " << GetParam();

    // Undo half way and branch off: the discarded redo list must free cleanly.
    for (int i = 0; i < undone / 2 && m->can_undo(); ++i) m->undo();
    editor.step();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomHistory, ::testing::Values(1u, 2u, 3u, 17u, 42u, 2024u, 99991u));

}  // namespace

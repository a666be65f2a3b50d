// Transaction summaries against a naive comparison: every live object is
// captured before and after a span of random transactions, and the summary
// of the span must name exactly the objects and properties that differ.

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using namespace opf;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

using value_ptr = std::shared_ptr<abstract_property>;

// --- the naive picture of a model -------------------------------------------------------

struct object_state {
    object* o = nullptr;
    std::uint32_t type = 0;
    std::uint32_t owner_id = 0;
    std::string name;
    std::map<std::uint32_t, value_ptr> local;
    std::map<std::uint32_t, value_ptr> effective;  // every meta property with a value
    std::vector<std::uint32_t> inherits_from;
    std::vector<std::uint32_t> children;
};
using model_state = std::map<std::uint32_t, object_state>;

model_state capture(model& m) {
    model_state state;
    std::vector<object*> all;
    m.all_objects(all);
    for (object* o : all) {
        object_state& s = state[o->id()];
        s.o = o;
        s.type = o->type();
        s.owner_id = o->owner() ? o->owner()->id() : 0;
        s.name = opf_test::name_of(o);
        property_map locals;
        o->local_properties(locals);
        s.local.insert(locals.begin(), locals.end());
        if (const meta_object* meta = m.meta_model().meta_object(o->type()))
            for (const meta_property* p : meta->all_properties())
                if (value_ptr v = o->get_property(p->id())) s.effective[p->id()] = v;
        std::vector<object*> entries;
        o->inherits_from_list(entries);
        for (const object* entry : entries) s.inherits_from.push_back(entry->id());
        for (const object* child : o->children()) s.children.push_back(child->id());
    }
    return state;
}

bool same_value(const abstract_property* a, const abstract_property* b) {
    if (!a || !b) return a == b;
    return a->equals(b);
}

const abstract_property* value_in(const std::map<std::uint32_t, value_ptr>& values, std::uint32_t id) {
    auto found = values.find(id);
    return found == values.end() ? nullptr : found->second.get();
}

std::string text(const abstract_property* v) { return v ? v->as_string() : "<none>"; }

// The properties a summary leaves out, as this test's meta model marks
// them: always ("Skip in Transaction Summary", non-persistent), or where the
// object has no value of its own ("Unless Local").
bool always_skipped(std::uint32_t property_id) { return property_id == prop::big || property_id == prop::scratch; }
bool skipped(const object_state& now, std::uint32_t property_id) {
    return always_skipped(property_id) || (property_id == prop::ratio && !now.local.count(prop::ratio));
}

// --- a random editor -------------------------------------------------------------------------

// A random edit may be refused (a cycle, a deleted target...): its answer
// is not the point, the history it leaves is.
class random_editor {
public:
    random_editor(model& m, std::uint32_t seed) : m_(m), rng_(seed) {}

    std::map<std::uint32_t, std::uint32_t> creation_owner;  // object id -> owner id at creation
    std::set<std::uint32_t> reordered_owners;               // owners whose children were reordered
    std::set<std::uint32_t> moved;                          // objects given another owner

    void forget_span() {
        reordered_owners.clear();
        moved.clear();
    }

    // One outermost transaction of a few edits, sometimes with an inner
    // transaction, sometimes rolled back.
    void transaction() {
        transaction_object t(&m_, "Random edits");
        for (std::size_t n = 1 + pick(3); n > 0; --n) {
            if (pick(6) == 0) {
                transaction_object inner(&m_, "Inner");
                edit();
                edit();
                if (pick(3) != 0) {
                    (void)inner.commit();
                }  // else rolled back
            } else {
                edit();
            }
        }
        if (pick(10) != 0) {
            (void)t.commit();
        }
    }

private:
    // One draw per statement: the order of a call's arguments is the
    // compiler's, and a seed must mean the same walk everywhere.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    std::vector<object*> live(std::uint32_t wanted) const {
        std::vector<object*> all;
        m_.all_objects(all);
        std::vector<object*> out;
        for (object* o : all)
            if (o->type() == wanted && o->state() == state_normal) out.push_back(o);
        return out;
    }

    object* any(std::uint32_t wanted) {
        std::vector<object*> candidates = live(wanted);
        return candidates.empty() ? nullptr : candidates[pick(candidates.size())];
    }

    std::shared_ptr<vector_property> tags_of(object* o) {
        return std::dynamic_pointer_cast<vector_property>(o->get_local_property(prop::tags));
    }

    void create(std::uint32_t t, object* owner) {
        if (!owner) return;
        if (object* o = framework::instance().create_object(t, owner)) {
            creation_owner[o->id()] = owner->id();
            if (pick(2)) {
                (void)o->set_property(property_id::name, string_property("New" + std::to_string(o->id())));
            }
        }
    }

    bool may_inherit(object* heir, object* parent) {
        return heir && parent && heir != parent && !parent->inherits_from(heir, true) &&
               !heir->inherits_from(parent, false);
    }

    void edit() {
        object* table = any(type::table);
        switch (pick(23)) {
        case 0: {
            object* container = pick(2) ? any(type::container) : nullptr;
            create(type::table, container ? container : m_.as_object());
            break;
        }
        case 1: create(type::column, table); break;
        case 2: create(type::container, m_.as_object()); break;
        case 3: {
            const std::uint32_t kinds[] = {type::table, type::table, type::column, type::container};
            if (object* victim = any(kinds[pick(4)])) {
                (void)framework::instance().delete_object(victim);
            }
            break;
        }
        case 4:
            if (object* o = any(pick(2) ? type::table : type::column)) {
                (void)o->set_property(property_id::name, string_property("N" + std::to_string(pick(4))));
            }
            break;
        case 5:
            if (!table) break;
            switch (pick(7)) {
            case 0:
                (void)table->set_property(prop::comment, string_property(std::string(1, char('a' + pick(3)))));
                break;
            case 1: (void)table->set_property(prop::width, int_property(static_cast<std::int32_t>(pick(3)))); break;
            case 2: (void)table->set_property(prop::flag, bool_property(pick(2) == 0)); break;
            case 3: (void)table->set_property(prop::ratio, double_property(0.5 * static_cast<double>(pick(3)))); break;
            case 4: (void)table->set_property(prop::big, long_long_property(static_cast<std::int64_t>(pick(3)))); break;
            case 5: (void)table->set_property(prop::scratch, string_property(std::to_string(pick(3)))); break;
            case 6: (void)table->set_property(prop::local_note, string_property(std::to_string(pick(3)))); break;
            }
            break;
        case 6: {
            const std::uint32_t ids[] = {prop::comment, prop::width, prop::ratio, prop::tags, prop::buddy};
            if (table) {
                (void)table->delete_property(ids[pick(5)]);
            }
            break;
        }
        case 7:
            if (object* to = any(pick(3) ? type::table : type::column); table && to) {
                (void)table->set_property(prop::buddy, reference_property(to));
            }
            break;
        case 8:
            if (!table) break;
            if (pick(2)) {
                (void)table->append_vecprop_element(prop::tags, int_property(static_cast<std::int32_t>(pick(5))));
            } else if (object* target = any(type::column)) {
                (void)table->append_vecprop_element(prop::tags, reference_property(target));
            }
            break;
        case 9:
            if (auto tags = table ? tags_of(table) : nullptr) {
                const auto value = static_cast<std::int32_t>(pick(5));
                (void)table->insert_vecprop_element(prop::tags, int_property(value),
                                                    static_cast<std::uint32_t>(pick(tags->size() + 1)));
            }
            break;
        case 10:
            if (auto tags = table ? tags_of(table) : nullptr; tags && !tags->empty()) {
                (void)table->delete_vecprop_element(prop::tags, static_cast<std::uint32_t>(pick(tags->size())));
            }
            break;
        case 11:
            if (auto tags = table ? tags_of(table) : nullptr; tags && !tags->empty()) {
                const auto value = static_cast<std::int32_t>(pick(5));
                (void)table->set_vecprop_element(prop::tags, int_property(value),
                                                 static_cast<std::uint32_t>(pick(tags->size())));
            }
            break;
        case 12:
            if (auto tags = table ? tags_of(table) : nullptr; tags && tags->size() > 1) {
                const auto from = static_cast<std::uint32_t>(pick(tags->size()));
                (void)table->move_vecprop_element(prop::tags, from, static_cast<std::uint32_t>(pick(tags->size() - 1)));
            }
            break;
        case 13: {
            object* container = pick(3) ? any(type::container) : m_.as_object();
            if (table && container && table->owner() != container) {
                moved.insert(table->id());
                (void)table->set_owner(container);
            }
            break;
        }
        case 14: {
            object* child = pick(2) ? table : any(type::column);
            object* owner = child ? child->owner() : nullptr;
            if (!owner) break;
            reordered_owners.insert(owner->id());
            (void)owner->set_child_order(child,
                                         static_cast<std::uint32_t>(pick(owner->num_children_of_type(child->type()))));
            break;
        }
        case 15:
            if (object* parent = any(type::table); may_inherit(table, parent)) {
                (void)table->add_inherits_from(parent);
            }
            break;
        case 16:
            if (object* parent = any(type::table); may_inherit(table, parent)) {
                std::vector<object*> entries;
                table->inherits_from_list(entries);
                (void)table->insert_inherits_from(parent, static_cast<std::uint32_t>(pick(entries.size() + 1)));
            }
            break;
        case 17:
            if (std::vector<object*> entries; table && table->inherits_from_list(entries) > 0) {
                (void)table->cancel_inherits_from(entries[pick(entries.size())]);
            }
            break;
        case 18:
            if (std::vector<object*> entries; table && table->inherits_from_list(entries) > 0)
                if (object* parent = any(type::table); may_inherit(table, parent)) {
                    (void)table->replace_inherits_from(parent, static_cast<std::uint32_t>(pick(entries.size())));
                }
            break;
        case 19:
            if (std::vector<object*> entries; table && table->inherits_from_list(entries) > 1) {
                object* entry = entries[pick(entries.size())];
                (void)table->set_inherits_from_order(entry, static_cast<std::uint32_t>(pick(entries.size())));
            }
            break;
        case 20: {
            const std::uint32_t ids[] = {prop::comment, prop::width, prop::tags};
            if (table) {
                const std::uint32_t id = ids[pick(3)];
                (void)table->set_not_inheritable(id, pick(2) == 0);
            }
            break;
        }
        case 22:
            if (table) {
                vector_property fresh;
                for (std::size_t n = pick(3); n > 0; --n)
                    fresh.push_back(new int_property(static_cast<std::int32_t>(pick(5))));
                (void)table->set_property(prop::tags, fresh);
            }
            break;
        case 21:
            if (object* column = any(type::column)) {
                if (pick(2)) {
                    (void)column->set_property(prop::length, long_property(static_cast<std::int32_t>(pick(3))));
                } else {
                    (void)column->set_property(prop::column_extra_first, string_property(std::to_string(pick(3))));
                }
            }
            break;
        }
    }

    model& m_;
    std::mt19937 rng_;
};

// --- checking a summary against the naive comparison ------------------------------------------------

void collect(delta_detail* d, std::map<std::uint32_t, delta_detail*>& all,
             std::map<std::uint32_t, std::uint32_t>& parent, std::uint32_t parent_id) {
    ASSERT_TRUE(all.emplace(d->object_id(), d).second) << "detail listed twice: " << d->object_id();
    parent[d->object_id()] = parent_id;
    std::vector<delta_detail*> children;
    if (auto* created = dynamic_cast<detail_create*>(d)) {
        EXPECT_EQ(created->parent() ? created->parent()->object_id() : 0u, parent_id);
        children = created->children();
        EXPECT_TRUE(std::is_sorted(children.begin(), children.end(),
                                   [](delta_detail* a, delta_detail* b) { return a->object_id() < b->object_id(); }))
            << "children of created " << d->object_id() << " not in id order";
    } else if (auto* deleted = dynamic_cast<detail_delete*>(d)) {
        EXPECT_EQ(deleted->parent() ? deleted->parent()->object_id() : 0u, parent_id);
        children = deleted->children();
    }
    for (delta_detail* child : children) collect(child, all, parent, d->object_id());
}

// The original values a detail reports, against the values before the
// span. Skipped properties are left out of summaries: their original values
// are not followed (a deleted object is skipped only by the meta model).
void check_originals(const detail_base_original_properties* originals, const object_state& before,
                     const object_state* now, model& m) {
    const meta_object* meta = m.meta_model().meta_object(before.type);
    ASSERT_NE(meta, nullptr);
    for (const meta_property* p : meta->all_properties()) {
        if (now ? skipped(*now, p->id()) : always_skipped(p->id())) continue;
        const abstract_property* expected = value_in(before.effective, p->id());
        value_ptr reported = originals->original_value(p->id());
        EXPECT_TRUE(same_value(reported.get(), expected))
            << "object " << before.o->id() << " property " << p->id() << ": original " << text(reported.get())
            << ", before the span " << text(expected);
        EXPECT_EQ(originals->has_original_value(p->id()), expected != nullptr);
    }
}

// The changes of an inherits-from list: entries of the old list that moved
// or went, then entries of the new list that are new.
std::vector<std::tuple<std::uint32_t, std::int32_t, std::int32_t>> list_changes(const std::vector<std::uint32_t>& was,
                                                                                const std::vector<std::uint32_t>& now) {
    auto index_in = [](const std::vector<std::uint32_t>& list, std::uint32_t id) {
        auto found = std::find(list.begin(), list.end(), id);
        return found == list.end() ? -1 : static_cast<std::int32_t>(found - list.begin());
    };
    std::vector<std::tuple<std::uint32_t, std::int32_t, std::int32_t>> out;
    for (std::size_t i = 0; i < was.size(); ++i)
        if (index_in(now, was[i]) != static_cast<std::int32_t>(i))
            out.emplace_back(was[i], static_cast<std::int32_t>(i), index_in(now, was[i]));
    for (std::size_t j = 0; j < now.size(); ++j)
        if (index_in(was, now[j]) < 0) out.emplace_back(now[j], -1, static_cast<std::int32_t>(j));
    return out;
}

// Relative order of the children that stayed under the owner throughout.
std::vector<std::uint32_t> kept_children(const std::vector<std::uint32_t>& children,
                                         const std::set<std::uint32_t>& kept) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t id : children)
        if (kept.count(id)) out.push_back(id);
    return out;
}

void check_summary(model& m, const model_state& before, const model_state& after, const delta* summary,
                   const random_editor& editor) {
    std::set<std::uint32_t> created_ids, deleted_ids, survivors;
    for (const auto& [id, s] : after) (before.count(id) ? survivors : created_ids).insert(id);
    for (const auto& [id, s] : before)
        if (!after.count(id)) deleted_ids.insert(id);

    std::map<std::uint32_t, delta_detail*> created, deleted, modified;
    std::map<std::uint32_t, std::uint32_t> created_parent, deleted_parent;
    std::vector<delta_detail*> modified_list;
    if (summary) {
        for (delta_detail* d : summary->created()) collect(d, created, created_parent, 0);
        for (delta_detail* d : summary->deleted()) collect(d, deleted, deleted_parent, 0);
        modified_list = summary->modified();
        for (delta_detail* d : modified_list)
            EXPECT_TRUE(modified.emplace(d->object_id(), d).second) << "modified twice: " << d->object_id();
    }

    // Created: exactly the new objects, nested under the owner they were
    // created under when that owner is new too.
    std::set<std::uint32_t> reported_created;
    for (const auto& [id, d] : created) reported_created.insert(id);
    EXPECT_EQ(reported_created, created_ids);
    for (const auto& [id, d] : created) {
        if (!after.count(id)) continue;
        EXPECT_EQ(d->kind(), detail_kind::created);
        EXPECT_EQ(d->object_name(), after.at(id).name);
        auto owner = editor.creation_owner.find(id);
        const std::uint32_t owner_id = owner == editor.creation_owner.end() ? 0 : owner->second;
        EXPECT_EQ(created_parent[id], created_ids.count(owner_id) ? owner_id : 0u) << "created " << id;
    }

    // Deleted: exactly the objects gone, in the tree they had before.
    std::set<std::uint32_t> reported_deleted;
    for (const auto& [id, d] : deleted) reported_deleted.insert(id);
    EXPECT_EQ(reported_deleted, deleted_ids);
    for (const auto& [id, d] : deleted) {
        if (!before.count(id)) continue;
        const object_state& was = before.at(id);
        SCOPED_TRACE("deleted " + std::to_string(id));
        EXPECT_EQ(d->kind(), detail_kind::deleted);
        EXPECT_EQ(d->object_name(), was.name.empty() ? "<unknown name>" : was.name);
        const bool owner_deleted = deleted_ids.count(was.owner_id) != 0;
        EXPECT_EQ(deleted_parent[id], owner_deleted ? was.owner_id : 0u);
        auto* as_deleted = dynamic_cast<detail_delete*>(d);
        ASSERT_NE(as_deleted, nullptr);
        EXPECT_EQ(as_deleted->owner(), owner_deleted ? nullptr : before.at(was.owner_id).o);
        EXPECT_GE(as_deleted->position(), 0);
        check_originals(dynamic_cast<detail_base_original_properties*>(d), was, nullptr, m);
    }

    // Modified: exactly the surviving objects whose values or owner differ,
    // and those whose children were reordered.
    for (std::uint32_t id : survivors) {
        const object_state& was = before.at(id);
        const object_state& now = after.at(id);
        SCOPED_TRACE("survivor " + std::to_string(id));
        std::vector<std::uint32_t> changed;
        if (const meta_object* meta = m.meta_model().meta_object(now.type))
            for (const meta_property* p : meta->all_properties())
                if (!skipped(now, p->id()) &&
                    !same_value(value_in(was.effective, p->id()), value_in(now.effective, p->id())))
                    changed.push_back(p->id());
        const bool moved = was.owner_id != now.owner_id;

        // Children that stayed in place (neither new, gone nor moved) keep
        // their order unless the owner reordered its children.
        std::set<std::uint32_t> kept;
        for (std::uint32_t child : was.children)
            if (after.count(child) && after.at(child).owner_id == id && !editor.moved.count(child)) kept.insert(child);
        const bool reordered = kept_children(was.children, kept) != kept_children(now.children, kept);

        auto found = modified.find(id);
        if (found == modified.end()) {
            EXPECT_TRUE(changed.empty() && !moved && !reordered)
                << "missing from the modified list; " << changed.size() << " changed properties";
            continue;
        }
        delta_detail* d = found->second;
        auto* as_modified = dynamic_cast<detail_modified*>(d);
        ASSERT_NE(as_modified, nullptr);
        EXPECT_EQ(d->kind(), detail_kind::modified);
        EXPECT_EQ(d->object_name(), now.name);
        std::vector<std::uint32_t> reported = as_modified->changed_properties();
        EXPECT_EQ(reported, changed);
        EXPECT_EQ(as_modified->old_owner(), moved ? before.at(was.owner_id).o : nullptr);
        if (reordered) {
            EXPECT_FALSE(as_modified->child_order_changes().empty()) << "children reordered";
        }
        if (changed.empty() && !moved) {
            EXPECT_FALSE(as_modified->child_order_changes().empty()) << "modified without any change";
            EXPECT_TRUE(editor.reordered_owners.count(id)) << "child-order changes without a reorder";
        }
        std::vector<std::tuple<std::uint32_t, std::int32_t, std::int32_t>> inheritance;
        for (const position_change* p : as_modified->inherits_from_changes())
            inheritance.emplace_back(p->object->id(), p->original_position, p->final_position);
        EXPECT_EQ(inheritance, list_changes(was.inherits_from, now.inherits_from));
        check_originals(dynamic_cast<detail_base_original_properties*>(d), was, &now, m);
    }
    for (const auto& [id, d] : modified) EXPECT_TRUE(survivors.count(id)) << "modified but not a survivor: " << id;
}

// --- the runs --------------------------------------------------------------------------------

class SummaryAgainstNaiveComparison : public ::testing::TestWithParam<std::uint32_t> {
protected:
    static void SetUpTestSuite() {
        opf_test::ensure_test_framework();
        meta_object* table = framework::instance().meta_model().meta_object(type::table);
        table->property(prop::big)->set_attribute(meta_attr::skip_in_transaction_summary, bool_property(true));
        table->property(prop::ratio)
            ->set_attribute(meta_attr::skip_in_transaction_summary_unless_local, bool_property(true));
    }
};

TEST_P(SummaryAgainstNaiveComparison, SpansOfRandomTransactions) {
    opf_test::scratch_model m;
    object* c = m.create(type::container, nullptr, "C");
    for (int i = 0; i < 3; ++i) m.create(type::table, i == 0 ? nullptr : c, "T" + std::to_string(i));
    m->clear_history();
    const model_state start = capture(m.model());

    random_editor editor(m.model(), GetParam());
    int summaries = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("seed " + std::to_string(GetParam()) + " round " + std::to_string(round));
        const model_state before = capture(m.model());
        const std::uint32_t first = m->history_size();
        editor.forget_span();
        for (int i = 0; i < 19; ++i) editor.transaction();
        // The last transaction alone, through the summary the model keeps of
        // its last transaction, which reads the values no message changed
        // when they are asked for.
        const std::set<std::uint32_t> reordered_before = editor.reordered_owners;
        const std::set<std::uint32_t> moved_before = editor.moved;
        const model_state before_last = capture(m.model());
        const std::uint32_t last_first = m->history_size();
        editor.forget_span();
        editor.transaction();
        const model_state after = capture(m.model());
        if (m->history_size() != last_first) {
            SCOPED_TRACE("last transaction alone");
            check_summary(m.model(), before_last, after, m->last_delta(), editor);
        }
        editor.reordered_owners.insert(reordered_before.begin(), reordered_before.end());
        editor.moved.insert(moved_before.begin(), moved_before.end());
        if (m->history_size() == first) continue;  // every transaction rolled back

        auto* begin = dynamic_cast<tran_begin_message*>(m->history_message(first));
        ASSERT_NE(begin, nullptr);
        std::shared_ptr<delta> summary = m->transaction_delta(begin);
        check_summary(m.model(), before, after, summary.get(), editor);
        if (summary) ++summaries;

        // The model's cached summary of its last transaction agrees with a
        // fresh one.
        if (tran_begin_message* last = m->last_transaction()) {
            delta* cached = m->last_delta();
            delta* made = m->make_delta(last);
            EXPECT_EQ(cached == nullptr, made == nullptr);
            if (cached && made) {
                EXPECT_EQ(cached->created().size(), made->created().size());
                EXPECT_EQ(cached->deleted().size(), made->deleted().size());
                ASSERT_EQ(cached->modified().size(), made->modified().size());
                // The same records, whether their values were read at once or on demand.
                for (std::size_t at = 0; at < made->modified().size(); ++at) {
                    delta_detail* one = cached->modified()[at];
                    delta_detail* other = made->modified()[at];
                    ASSERT_EQ(one->object_id(), other->object_id());
                    EXPECT_EQ(dynamic_cast<detail_modified*>(one)->changed_properties(),
                              dynamic_cast<detail_modified*>(other)->changed_properties());
                    const auto* one_originals = dynamic_cast<detail_base_original_properties*>(one);
                    const auto* other_originals = dynamic_cast<detail_base_original_properties*>(other);
                    const meta_object* meta = m.model().meta_model().meta_object(one->object_type());
                    ASSERT_NE(meta, nullptr);
                    for (const meta_property* p : meta->all_properties()) {
                        EXPECT_EQ(one_originals->has_original_entry(p->id()), other_originals->has_original_entry(p->id()))
                            << "object " << one->object_id() << " property " << p->id();
                        EXPECT_EQ(one_originals->original_value_as_string(p->id()),
                                  other_originals->original_value_as_string(p->id()))
                            << "object " << one->object_id() << " property " << p->id();
                    }
                }
            }
            delete_delta(made);
        }
    }
    EXPECT_GT(summaries, 0);

    // The whole history at once, against the model as it started.
    SCOPED_TRACE("whole history, seed " + std::to_string(GetParam()));
    std::shared_ptr<delta> everything = m->transaction_delta(nullptr);
    const model_state end = capture(m.model());
    // Which owners reordered or which objects moved is not known per span
    // here: the check of child order is left to the spans above.
    random_editor lenient = editor;
    for (const auto& [id, s] : end) lenient.reordered_owners.insert(id);
    for (const auto& [id, s] : start) lenient.moved.insert(id);
    for (const auto& [id, s] : end) lenient.moved.insert(id);
    check_summary(m.model(), start, end, everything.get(), lenient);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SummaryAgainstNaiveComparison, ::testing::Range(1u, 61u));

}  // namespace

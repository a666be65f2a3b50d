// Transaction summaries: what a span of history sums up to, case by case.

#include <algorithm>
#include <functional>
#include <memory>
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

namespace {

using namespace opf;
using opf_test::set_name;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

template <class Interface>
Interface* as(delta_detail* d) {
    return dynamic_cast<Interface*>(d);
}

std::vector<std::uint32_t> ids_of(const std::vector<delta_detail*>& details) {
    std::vector<std::uint32_t> ids;
    for (const delta_detail* d : details) ids.push_back(d->object_id());
    return ids;
}

delta_detail* detail_of(const std::vector<delta_detail*>& details, const object* o) {
    for (delta_detail* d : details)
        if (d->object_id() == o->id()) return d;
    return nullptr;
}

std::vector<std::int32_t> ints_of(const abstract_property* value) {
    std::vector<std::int32_t> out;
    if (const auto* vector = dynamic_cast<const vector_property*>(value))
        for (const abstract_property* e : vector->elements())
            if (const auto* i = dynamic_cast<const int_property*>(e)) out.push_back(i->value());
    return out;
}

std::string text_of(const std::shared_ptr<abstract_property>& value) { return value ? value->as_string() : "-"; }

class Summary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        opf_test::ensure_test_framework();
        // "Big" is never summed up; "Ratio" only where the object has its own.
        meta_object* table = framework::instance().meta_model().meta_object(type::table);
        table->property(prop::big)->set_attribute(meta_attr::skip_in_transaction_summary, bool_property(true));
        table->property(prop::ratio)
            ->set_attribute(meta_attr::skip_in_transaction_summary_unless_local, bool_property(true));
    }

    object* root() { return &m.root(); }

    object* make(std::uint32_t t, object* owner, const std::string& name = {}) {
        object* o = framework::instance().create_object(t, owner ? owner : root());
        if (!name.empty()) set_name(o, name);
        return o;
    }

    // Runs the edit in one outermost transaction and answers its begin.
    tran_begin_message* transaction(const std::function<void()>& edit) {
        const std::uint32_t before = m->history_size();
        m->begin_transaction("Edit");
        edit();
        m->end_transaction();
        return m->history_size() > before ? dynamic_cast<tran_begin_message*>(m->history_message(before)) : nullptr;
    }

    std::shared_ptr<delta> summary_of(const std::function<void()>& edit) {
        return m->transaction_delta(transaction(edit));
    }

    opf_test::scratch_model m;
};

// --- created and deleted objects --------------------------------------------------------

TEST_F(Summary, AnObjectCreatedAndDeletedInTheSpanIsInNoList) {
    object* keep = nullptr;
    std::shared_ptr<delta> d = summary_of([&] {
        object* gone = make(type::table, nullptr, "Gone");
        EXPECT_TRUE(gone->set_property(prop::comment, string_property("x")));
        make(type::column, gone, "Col");
        keep = make(type::table, nullptr, "Kept");
        EXPECT_TRUE(framework::instance().delete_object(gone));
    });
    ASSERT_TRUE(d);
    EXPECT_EQ(ids_of(d->created()), std::vector<std::uint32_t>{keep->id()});
    EXPECT_TRUE(d->deleted().empty());
    EXPECT_TRUE(d->modified().empty());

    // Nothing else in the span: no summary at all.
    EXPECT_FALSE(
        summary_of([&] { EXPECT_TRUE(framework::instance().delete_object(make(type::table, nullptr, "Brief"))); }));
}

TEST_F(Summary, AnObjectCreatedAndThenChangedIsOnlyCreated) {
    object* t = nullptr;
    std::shared_ptr<delta> d = summary_of([&] {
        t = make(type::table, nullptr, "First");
        EXPECT_TRUE(t->set_property(prop::comment, string_property("c")));
        set_name(t, "Final");
        EXPECT_TRUE(t->append_vecprop_element(prop::tags, int_property(1)));
    });
    ASSERT_TRUE(d);
    ASSERT_EQ(d->created().size(), 1u);
    delta_detail* created = d->created()[0];
    EXPECT_EQ(created->kind(), detail_kind::created);
    EXPECT_EQ(created->object_id(), t->id());
    EXPECT_EQ(created->object_type(), type::table);
    EXPECT_EQ(created->object_name(), "Final");
    EXPECT_EQ(created->delta(), d.get());
    EXPECT_EQ(as<detail_create>(created)->parent(), nullptr);
    EXPECT_TRUE(d->modified().empty());
}

TEST_F(Summary, ObjectsCreatedUnderCreatedOwnersNestInIdOrder) {
    object *c = nullptr, *t1 = nullptr, *t2 = nullptr, *col = nullptr, *loose = nullptr;
    std::shared_ptr<delta> d = summary_of([&] {
        c = make(type::container, nullptr, "C");
        t1 = make(type::table, c, "T1");
        t2 = make(type::table, c, "T2");
        col = make(type::column, t1, "Col");
        // Reordering the created children does not change their order here.
        EXPECT_TRUE(c->set_child_order(t2, 0));
        loose = make(type::table, nullptr, "Loose");
    });
    ASSERT_TRUE(d);
    // Newest first.
    EXPECT_EQ(ids_of(d->created()), (std::vector<std::uint32_t>{loose->id(), c->id()}));
    delta_detail* c_detail = d->created()[1];
    const std::vector<delta_detail*> tables = as<detail_create>(c_detail)->children();
    ASSERT_EQ(ids_of(tables), (std::vector<std::uint32_t>{t1->id(), t2->id()}));
    EXPECT_EQ(as<detail_create>(tables[0])->parent(), c_detail);
    EXPECT_EQ(ids_of(as<detail_create>(tables[0])->children()), std::vector<std::uint32_t>{col->id()});
    EXPECT_TRUE(as<detail_create>(tables[1])->children().empty());
}

TEST_F(Summary, DeletedTreesKeepTheirPlaceAndOriginalValues) {
    object *c = nullptr, *t0 = nullptr, *t = nullptr, *col = nullptr, *unnamed = nullptr;
    transaction([&] {
        make(type::container, nullptr, "First");
        c = make(type::container, nullptr, "C");
        t0 = make(type::table, c, "T0");
        t = make(type::table, c, "T");
        EXPECT_TRUE(t->set_property(prop::comment, string_property("hello")));
        col = make(type::column, t, "ID");
        unnamed = make(type::table, nullptr);
    });
    std::shared_ptr<delta> d = summary_of([&] {
        set_name(t, "Renamed");
        EXPECT_TRUE(framework::instance().delete_object(c));
        EXPECT_TRUE(framework::instance().delete_object(unnamed));
    });
    ASSERT_TRUE(d);
    ASSERT_EQ(ids_of(d->deleted()), (std::vector<std::uint32_t>{unnamed->id(), c->id()}));
    delta_detail* c_detail = d->deleted()[1];
    EXPECT_EQ(c_detail->kind(), detail_kind::deleted);
    EXPECT_EQ(c_detail->object_name(), "C");
    EXPECT_EQ(as<detail_delete>(c_detail)->owner(), root());
    EXPECT_EQ(as<detail_delete>(c_detail)->parent(), nullptr);
    EXPECT_EQ(as<detail_delete>(c_detail)->position(), 1);
    EXPECT_EQ(d->deleted()[0]->object_name(), "<unknown name>");

    const std::vector<delta_detail*> tables = as<detail_delete>(c_detail)->children();
    ASSERT_EQ(ids_of(tables), (std::vector<std::uint32_t>{t->id(), t0->id()}));
    delta_detail* t_detail = tables[0];
    EXPECT_EQ(as<detail_delete>(t_detail)->parent(), c_detail);
    EXPECT_EQ(as<detail_delete>(t_detail)->owner(), nullptr);
    // The name it had before the span, not the one it was given in it.
    EXPECT_EQ(t_detail->object_name(), "T");
    auto* originals = as<detail_base_original_properties>(t_detail);
    EXPECT_TRUE(originals->has_original_entry(prop::comment));
    EXPECT_EQ(text_of(originals->original_value(prop::comment)), "hello");
    EXPECT_EQ(ids_of(as<detail_delete>(t_detail)->children()), std::vector<std::uint32_t>{col->id()});
    EXPECT_TRUE(d->modified().empty());
}

// --- property values ----------------------------------------------------------------------

TEST_F(Summary, PropertyChangesCollapseToTheValueBeforeTheSpan) {
    struct change_case {
        const char* what;
        std::vector<const char*> sets;  // null: delete the value
        const char* original;           // null: none before the span
        bool changed;
    };
    const change_case cases[] = {
        {"set twice", {"b", "c"}, "a", true},
        {"set and set back", {"b", "a"}, "a", false},
        {"deleted and set back", {nullptr, "a"}, "a", false},
        {"deleted", {nullptr}, "a", true},
        {"no value before", {"b"}, nullptr, true},
        {"no value before, set and deleted", {"b", nullptr}, nullptr, false},
    };
    for (const change_case& c : cases) {
        SCOPED_TRACE(c.what);
        object* t = nullptr;
        object* witness = nullptr;
        transaction([&] {
            t = make(type::table, nullptr, "T");
            witness = make(type::table, nullptr, "W");
            if (c.original) {
                EXPECT_TRUE(t->set_property(prop::comment, string_property(c.original)));
            }
        });
        std::shared_ptr<delta> d = summary_of([&] {
            for (const char* value : c.sets) {
                if (value) {
                    EXPECT_TRUE(t->set_property(prop::comment, string_property(value)));
                } else {
                    EXPECT_TRUE(t->delete_property(prop::comment));
                }
            }
            EXPECT_TRUE(witness->set_property(prop::width, int_property(1)));  // keeps the summary from being empty
        });
        ASSERT_TRUE(d);
        delta_detail* detail = detail_of(d->modified(), t);
        ASSERT_EQ(detail != nullptr, c.changed);
        if (!detail) continue;
        EXPECT_EQ(as<detail_modified>(detail)->changed_properties(), std::vector<std::uint32_t>{prop::comment});
        auto* originals = as<detail_base_original_properties>(detail);
        EXPECT_EQ(originals->has_original_value(prop::comment), c.original != nullptr);
        EXPECT_EQ(text_of(originals->original_value(prop::comment)), c.original ? c.original : "-");
        EXPECT_EQ(originals->original_value_as_string(prop::comment), c.original ? c.original : "");
    }
}

TEST_F(Summary, VectorEditsRevertToTheVectorBeforeTheSpan) {
    using edit = std::function<void(object*)>;
    const std::pair<const char*, edit> cases[] = {
        {"insert, then remove another",
         [](object* t) {
             EXPECT_TRUE(t->insert_vecprop_element(prop::tags, int_property(9), 1));
             EXPECT_TRUE(t->delete_vecprop_element(prop::tags, 3));
         }},
        {"replace and move",
         [](object* t) {
             EXPECT_TRUE(t->set_vecprop_element(prop::tags, int_property(7), 0));
             EXPECT_TRUE(t->move_vecprop_element(prop::tags, 2, 0));
         }},
        {"append, remove all, append",
         [](object* t) {
             EXPECT_TRUE(t->append_vecprop_element(prop::tags, int_property(4)));
             for (int i = 0; i < 4; ++i) EXPECT_TRUE(t->delete_vecprop_element(prop::tags, 0));
             EXPECT_TRUE(t->append_vecprop_element(prop::tags, int_property(5)));
         }},
        {"edited, replaced by a whole new vector, then edited",
         [](object* t) {
             EXPECT_TRUE(t->insert_vecprop_element(prop::tags, int_property(9), 0));
             vector_property fresh;
             fresh.push_back(new int_property(8));
             EXPECT_TRUE(t->set_property(prop::tags, fresh));
             EXPECT_TRUE(t->insert_vecprop_element(prop::tags, int_property(6), 0));
         }},
        {"deleted, then made again",
         [](object* t) {
             EXPECT_TRUE(t->delete_property(prop::tags));
             EXPECT_TRUE(t->append_vecprop_element(prop::tags, int_property(2)));
         }},
    };
    for (const auto& c : cases) {
        const edit& change = c.second;
        SCOPED_TRACE(c.first);
        object* t = nullptr;
        transaction([&] {
            t = make(type::table, nullptr, "T");
            for (int i = 1; i <= 3; ++i) EXPECT_TRUE(t->append_vecprop_element(prop::tags, int_property(i)));
        });
        std::shared_ptr<delta> d = summary_of([&] { change(t); });
        ASSERT_TRUE(d);
        delta_detail* detail = detail_of(d->modified(), t);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(as<detail_modified>(detail)->changed_properties(), std::vector<std::uint32_t>{prop::tags});
        auto* originals = as<detail_base_original_properties>(detail);
        EXPECT_EQ(ints_of(originals->original_value(prop::tags).get()), (std::vector<std::int32_t>{1, 2, 3}));
        EXPECT_EQ(originals->original_value_as_string(prop::tags), "1,2,3");
    }
}

TEST_F(Summary, SkippedPropertiesAreNeverChanged) {
    object* t = nullptr;
    transaction([&] {
        t = make(type::table, nullptr, "T");
        EXPECT_TRUE(t->set_property(prop::ratio, double_property(0.5)));
    });
    // "Skip in Transaction Summary", non-persistent, and "Unless Local" once
    // the local value is gone.
    EXPECT_FALSE(summary_of([&] { EXPECT_TRUE(t->set_property(prop::big, long_long_property(5))); }));
    EXPECT_FALSE(summary_of([&] { EXPECT_TRUE(t->set_property(prop::scratch, string_property("s"))); }));
    EXPECT_FALSE(summary_of([&] { EXPECT_TRUE(t->delete_property(prop::ratio)); }));

    // With a local value it counts.
    std::shared_ptr<delta> d = summary_of([&] { EXPECT_TRUE(t->set_property(prop::ratio, double_property(2.0))); });
    ASSERT_TRUE(d);
    ASSERT_EQ(d->modified().size(), 1u);
    EXPECT_EQ(as<detail_modified>(d->modified()[0])->changed_properties(), std::vector<std::uint32_t>{prop::ratio});
}

// --- inheritance ---------------------------------------------------------------------------------

TEST_F(Summary, HeirsOfAModifiedObjectChangeWithItUnlessTheyHaveTheirOwnValue) {
    object *base = nullptr, *heir = nullptr, *own = nullptr, *grand = nullptr;
    transaction([&] {
        base = make(type::table, nullptr, "Base");
        EXPECT_TRUE(base->set_property(prop::comment, string_property("a")));
        heir = make(type::table, nullptr, "Heir");
        EXPECT_TRUE(heir->add_inherits_from(base));
        own = make(type::table, nullptr, "Own");
        EXPECT_TRUE(own->add_inherits_from(base));
        EXPECT_TRUE(own->set_property(prop::comment, string_property("mine")));
        grand = make(type::table, nullptr, "Grand");
        EXPECT_TRUE(grand->add_inherits_from(heir));
    });
    std::shared_ptr<delta> d =
        summary_of([&] { EXPECT_TRUE(base->set_property(prop::comment, string_property("b"))); });
    ASSERT_TRUE(d);
    std::vector<std::uint32_t> modified = ids_of(d->modified());
    std::sort(modified.begin(), modified.end());
    EXPECT_EQ(modified, (std::vector<std::uint32_t>{base->id(), heir->id(), grand->id()}));
    for (const object* o : {base, heir, grand}) {
        delta_detail* detail = detail_of(d->modified(), o);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(as<detail_modified>(detail)->changed_properties(), std::vector<std::uint32_t>{prop::comment});
        EXPECT_EQ(text_of(as<detail_base_original_properties>(detail)->original_value(prop::comment)), "a");
        // Inherited values are no entry of the heir's own.
        EXPECT_EQ(as<detail_base_original_properties>(detail)->has_original_entry(prop::comment), o == base);
    }
}

TEST_F(Summary, AValueOnceInheritedIsNotTakenForTheObjectsOwn) {
    // The heir's old value at the time of its own change was already the
    // base's new one: the heir's value before the span was the base's old.
    object *base = nullptr, *heir = nullptr;
    transaction([&] {
        base = make(type::table, nullptr, "Base");
        EXPECT_TRUE(base->set_property(prop::comment, string_property("a")));
        heir = make(type::table, nullptr, "Heir");
        EXPECT_TRUE(heir->add_inherits_from(base));
    });
    std::shared_ptr<delta> d = summary_of([&] {
        EXPECT_TRUE(base->set_property(prop::comment, string_property("b")));
        EXPECT_TRUE(heir->set_property(prop::comment, string_property("a")));
    });
    ASSERT_TRUE(d);
    EXPECT_EQ(ids_of(d->modified()), std::vector<std::uint32_t>{base->id()});
}

TEST_F(Summary, InheritsFromChangesCompareTheListBeforeAndAfter) {
    object *a = nullptr, *b = nullptr, *c = nullptr, *x = nullptr;
    transaction([&] {
        a = make(type::table, nullptr, "A");
        EXPECT_TRUE(a->set_property(prop::comment, string_property("from a")));
        b = make(type::table, nullptr, "B");
        c = make(type::table, nullptr, "C");
        EXPECT_TRUE(c->set_property(prop::comment, string_property("from c")));
        x = make(type::table, nullptr, "X");
        EXPECT_TRUE(x->add_inherits_from(a));
        EXPECT_TRUE(x->add_inherits_from(b));
    });
    std::shared_ptr<delta> d = summary_of([&] {
        EXPECT_TRUE(x->cancel_inherits_from(a));
        EXPECT_TRUE(x->add_inherits_from(c));
        EXPECT_TRUE(x->set_not_inheritable(prop::width, true));
    });
    ASSERT_TRUE(d);
    delta_detail* detail = detail_of(d->modified(), x);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(text_of(as<detail_base_original_properties>(detail)->original_value(prop::comment)), "from a");
    std::vector<std::tuple<std::uint32_t, std::int32_t, std::int32_t>> changes;
    for (const position_change* p : as<detail_modified>(detail)->inherits_from_changes())
        changes.emplace_back(p->object->id(), p->original_position, p->final_position);
    using change = std::tuple<std::uint32_t, std::int32_t, std::int32_t>;
    EXPECT_EQ(changes, (std::vector<change>{{a->id(), 0, -1}, {b->id(), 1, 0}, {c->id(), -1, 1}}));
    // Asked again: the same records.
    auto* modified = as<detail_modified>(detail);
    EXPECT_EQ(modified->inherits_from_changes(), modified->inherits_from_changes());
}

// --- children and owners -------------------------------------------------------------------

TEST_F(Summary, ChildOrderChangesAreNetMoves) {
    object *a = nullptr, *b = nullptr, *c = nullptr;
    transaction([&] {
        a = make(type::table, nullptr, "A");
        b = make(type::table, nullptr, "B");
        c = make(type::table, nullptr, "C");
    });
    EXPECT_FALSE(summary_of([&] {
        EXPECT_TRUE(root()->set_child_order(c, 0));
        EXPECT_TRUE(root()->set_child_order(c, 2));
    })) << "moved and moved back";

    std::shared_ptr<delta> d = summary_of([&] {
        EXPECT_TRUE(root()->set_child_order(c, 0));
        EXPECT_TRUE(root()->set_child_order(c, 1));
    });
    ASSERT_TRUE(d);
    ASSERT_EQ(ids_of(d->modified()), std::vector<std::uint32_t>{1u});
    const std::vector<position_change*> moves = as<detail_modified>(d->modified()[0])->child_order_changes();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]->object, c);
    EXPECT_EQ(moves[0]->original_position, 2);
    EXPECT_EQ(moves[0]->final_position, 1);
    EXPECT_TRUE(as<detail_modified>(d->modified()[0])->changed_properties().empty());

    // Back at the same number after a sibling went is another place: A was
    // before C and is now after it.
    object* s = nullptr;
    transaction([&] {
        s = make(type::table, nullptr, "S");
        EXPECT_TRUE(root()->set_child_order(s, 0));
    });
    d = summary_of([&] {
        EXPECT_TRUE(root()->set_child_order(a, 3));           // S A C B -> S C B A
        EXPECT_TRUE(framework::instance().delete_object(s));  // C B A
        EXPECT_TRUE(root()->set_child_order(a, 1));           // C A B
    });
    ASSERT_TRUE(d);
    delta_detail* root_detail = detail_of(d->modified(), root());
    ASSERT_NE(root_detail, nullptr);
    const std::vector<position_change*> net = as<detail_modified>(root_detail)->child_order_changes();
    ASSERT_EQ(net.size(), 1u);
    EXPECT_EQ(net[0]->object, a);
}

TEST_F(Summary, MovedObjectsTellTheOwnerTheyHadBeforeTheSpan) {
    object *c1 = nullptr, *c2 = nullptr, *t = nullptr, *u = nullptr;
    transaction([&] {
        c1 = make(type::container, nullptr, "C1");
        c2 = make(type::container, nullptr, "C2");
        t = make(type::table, c1, "T");
        u = make(type::table, c1, "U");
    });

    EXPECT_FALSE(summary_of([&] {
        EXPECT_TRUE(t->set_owner(c2));
        EXPECT_TRUE(t->set_owner(c1));
    })) << "moved away and back";

    std::shared_ptr<delta> d = summary_of([&] {
        EXPECT_TRUE(t->set_owner(root()));
        EXPECT_TRUE(t->set_owner(c2));
    });
    ASSERT_TRUE(d);
    ASSERT_EQ(ids_of(d->modified()), std::vector<std::uint32_t>{t->id()});
    EXPECT_EQ(as<detail_modified>(d->modified()[0])->old_owner(), c1);

    // Moved and then deleted: deleted only, in the place it had before.
    d = summary_of([&] {
        EXPECT_TRUE(u->set_owner(c2));
        EXPECT_TRUE(framework::instance().delete_object(u));
    });
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->modified().empty());
    ASSERT_EQ(ids_of(d->deleted()), std::vector<std::uint32_t>{u->id()});
    EXPECT_EQ(as<detail_delete>(d->deleted()[0])->owner(), c1);
}

TEST_F(Summary, AnObjectDeletedWithANewOwnerIsStillDeleted) {
    object *c = nullptr, *t = nullptr;
    transaction([&] {
        c = make(type::container, nullptr, "C");
        t = make(type::table, c, "T");
        EXPECT_TRUE(t->set_property(prop::comment, string_property("keep me")));
    });
    std::shared_ptr<delta> d = summary_of([&] {
        object* fresh = make(type::container, nullptr, "Fresh");
        EXPECT_TRUE(t->set_owner(fresh));
        EXPECT_TRUE(framework::instance().delete_object(fresh));
    });
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->created().empty());
    EXPECT_TRUE(d->modified().empty());
    ASSERT_EQ(ids_of(d->deleted()), std::vector<std::uint32_t>{t->id()});
    EXPECT_EQ(as<detail_delete>(d->deleted()[0])->owner(), c);
    EXPECT_EQ(as<detail_delete>(d->deleted()[0])->position(), 0);
    EXPECT_EQ(text_of(as<detail_base_original_properties>(d->deleted()[0])->original_value(prop::comment)), "keep me");
}

// --- texts -------------------------------------------------------------------------------------

TEST_F(Summary, OriginalTextsNameTheReferencedObjectsAsTheyWere) {
    object *alpha = nullptr, *beta = nullptr, *gamma = nullptr, *t = nullptr;
    transaction([&] {
        alpha = make(type::table, nullptr, "Alpha");
        beta = make(type::table, nullptr, "Beta");
        gamma = make(type::table, nullptr, "Gamma");
        t = make(type::table, nullptr, "T");
        EXPECT_TRUE(t->append_vecprop_element(prop::tags, reference_property(alpha)));
        EXPECT_TRUE(t->append_vecprop_element(prop::tags, reference_property(nullptr)));
        EXPECT_TRUE(t->append_vecprop_element(prop::tags, int_property(5)));
        EXPECT_TRUE(t->append_vecprop_element(prop::tags, reference_property(beta)));
        EXPECT_TRUE(t->append_vecprop_element(prop::tags, reference_property(gamma)));
        EXPECT_TRUE(t->set_property(prop::buddy, reference_property(beta)));
    });
    std::shared_ptr<delta> d = summary_of([&] {
        set_name(alpha, "Alef");
        EXPECT_TRUE(framework::instance().delete_object(beta));  // takes the references to it away
    });
    ASSERT_TRUE(d);
    delta_detail* detail = detail_of(d->modified(), t);
    ASSERT_NE(detail, nullptr);
    auto* originals = as<detail_base_original_properties>(detail);
    EXPECT_EQ(originals->original_value_as_string(prop::tags), "Alpha,NULL,5,Beta,Gamma");
    EXPECT_EQ(originals->original_value_as_string(prop::buddy), "Beta");
    EXPECT_EQ(originals->original_value_as_string(prop::width), "");
    EXPECT_EQ(detail_of(d->modified(), alpha)->object_name(), "Alef");
}

TEST_F(Summary, SemanticsAdaptTheReportedOriginalValues) {
    struct replace_value final : original_properties_semantics {
        std::vector<std::string> seen;
        abstract_property* do_it(const detail_base_original_properties*, std::uint32_t,
                                 abstract_property* value) override {
            seen.push_back(value ? value->as_string() : "none");
            return new string_property("adapted");
        }
    };
    struct keep_value final : original_properties_semantics {
        abstract_property* do_it(const detail_base_original_properties*, std::uint32_t,
                                 abstract_property* value) override {
            return value;
        }
    };
    struct decorate_text final : original_properties_as_string_semantics {
        std::string do_it(const detail_base_original_properties*, std::uint32_t, const abstract_property* value,
                          const std::string& text) override {
            return "<" + text + (value ? "" : "?") + ">";
        }
    };
    object* t = nullptr;
    transaction([&] {
        t = make(type::table, nullptr, "T");
        EXPECT_TRUE(t->set_property(prop::comment, string_property("old")));
    });
    std::shared_ptr<delta> d = summary_of([&] { EXPECT_TRUE(t->set_property(prop::comment, string_property("new"))); });
    ASSERT_TRUE(d);
    auto* originals = as<detail_base_original_properties>(d->modified().at(0));
    replace_value replace;
    keep_value keep;
    decorate_text decorate;
    EXPECT_EQ(text_of(originals->original_value(prop::comment, &replace)), "adapted");
    EXPECT_EQ(text_of(originals->original_value(prop::width, &replace)), "adapted");
    EXPECT_EQ(replace.seen, (std::vector<std::string>{"old", "none"}));
    EXPECT_EQ(text_of(originals->original_value(prop::comment, &keep)), "old");
    EXPECT_EQ(originals->original_value_as_string(prop::comment, &decorate), "<old>");
    EXPECT_EQ(originals->original_value_as_string(prop::width, &decorate), "<?>");
}

// --- obtaining and releasing summaries -----------------------------------------------------------

TEST_F(Summary, SpansThatChangeNoObjectGiveNoSummary) {
    object *t = nullptr, *watcher = nullptr;
    transaction([&] {
        t = make(type::table, nullptr, "T");
        watcher = make(type::table, nullptr, "W");
    });
    // An observing object is recorded, but changes no object's state.
    EXPECT_FALSE(summary_of([&] { EXPECT_TRUE(t->add_observer(watcher)); }));
    EXPECT_FALSE(summary_of([&] { EXPECT_TRUE(t->remove_observer(watcher)); }));

    tran_begin_message* undone = transaction([&] { set_name(t, "U"); });
    m->undo();
    EXPECT_FALSE(m->transaction_delta(undone)) << "a begin that is not in the history";
    EXPECT_EQ(m->make_delta(undone), nullptr);
    EXPECT_EQ(m->make_delta(nullptr), nullptr);
}

TEST_F(Summary, AWholeHistorySummaryStartsAtTheFirstMessage) {
    object *a = nullptr, *b = nullptr;
    transaction([&] { a = make(type::table, nullptr, "A"); });
    transaction([&] { b = make(type::table, nullptr, "B"); });
    transaction([&] { set_name(a, "A2"); });
    std::shared_ptr<delta> d = m->transaction_delta(nullptr);
    ASSERT_TRUE(d);
    std::vector<std::uint32_t> created = ids_of(d->created());
    std::sort(created.begin(), created.end());
    EXPECT_EQ(created, (std::vector<std::uint32_t>{a->id(), b->id()}));
    EXPECT_TRUE(d->modified().empty());

    m->clear_history();
    EXPECT_FALSE(m->transaction_delta(nullptr));
}

TEST_F(Summary, LastDeltaFollowsTheLastTransaction) {
    object *x = nullptr, *y = nullptr;
    transaction([&] {
        x = make(type::table, nullptr, "X");
        y = make(type::table, nullptr, "Y");
    });
    EXPECT_EQ(m->last_delta() ? m->last_delta()->created().size() : 0u, 2u);

    transaction([&] { set_name(x, "X2"); });
    delta* first = m->last_delta();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m->last_delta(), first) << "kept until dropped";
    EXPECT_EQ(ids_of(first->modified()), std::vector<std::uint32_t>{x->id()});

    transaction([&] { set_name(y, "Y2"); });
    ASSERT_NE(m->last_delta(), nullptr);
    EXPECT_EQ(ids_of(m->last_delta()->modified()), std::vector<std::uint32_t>{y->id()});

    m->undo();
    ASSERT_NE(m->last_delta(), nullptr);
    EXPECT_EQ(ids_of(m->last_delta()->modified()), std::vector<std::uint32_t>{x->id()});
    m->redo();
    ASSERT_NE(m->last_delta(), nullptr);
    EXPECT_EQ(ids_of(m->last_delta()->modified()), std::vector<std::uint32_t>{y->id()});

    m->discard_last_transaction();
    ASSERT_NE(m->last_delta(), nullptr);
    EXPECT_EQ(ids_of(m->last_delta()->modified()), std::vector<std::uint32_t>{x->id()});

    // Undo off: the last transaction still has its summary.
    m->set_undo_depth(0);
    transaction([&] { set_name(y, "Y3"); });
    ASSERT_NE(m->last_delta(), nullptr);
    EXPECT_EQ(ids_of(m->last_delta()->modified()), std::vector<std::uint32_t>{y->id()});

    m->begin_transaction("Open");
    EXPECT_EQ(m->last_delta(), nullptr) << "no last transaction while one is open";
    m->rollback_transaction();
}

TEST_F(Summary, LastDeltaOfAnInnerTransactionDoesNotOutliveLaterChanges) {
    object *x = nullptr, *y = nullptr;
    transaction([&] {
        x = make(type::table, nullptr, "X");
        y = make(type::table, nullptr, "Y");
    });
    m->begin_transaction("Outer");
    m->begin_transaction("Inner");
    set_name(x, "X2");
    m->end_transaction();
    ASSERT_NE(m->last_delta(), nullptr);
    EXPECT_EQ(ids_of(m->last_delta()->modified()), std::vector<std::uint32_t>{x->id()});
    set_name(y, "Y2");
    m->end_transaction();
    ASSERT_NE(m->last_delta(), nullptr);
    std::vector<std::uint32_t> modified = ids_of(m->last_delta()->modified());
    std::sort(modified.begin(), modified.end());
    EXPECT_EQ(modified, (std::vector<std::uint32_t>{x->id(), y->id()}));
}

TEST_F(Summary, DeleteDeltaFreesOnlyTheFrameworksSummaries) {
    object* t = nullptr;
    tran_begin_message* begin = transaction([&] { t = make(type::table, nullptr, "T"); });
    delta* made = m->make_delta(begin);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ids_of(made->created()), std::vector<std::uint32_t>{t->id()});
    delete_delta(made);
    delete_delta(nullptr);

    struct foreign_summary final : delta {
        std::vector<delta_detail*> deleted() const override { return {}; }
        std::vector<delta_detail*> created() const override { return {}; }
        std::vector<delta_detail*> modified() const override { return {}; }
    } foreign;
    delete_delta(&foreign);  // left alone: it lives on the stack
    EXPECT_TRUE(foreign.created().empty());
}

}  // namespace

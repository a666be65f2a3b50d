// Reads through long inheritance chains: objects remember where a read ends,
// and every change on the way (local values, not-inheritable marks, the
// inherits-from lists, undo and redo of each) must be seen at the end of the
// chain exactly as a step-by-step walk sees it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "objects/object_impl.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "spy_hooks.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;
namespace spy = opf_test::spy;

// Where a read of the property through `o` ends, walked one object at a
// time through the public interface.
const object* walked_source(const object* o, std::uint32_t id) {
    if (o->has_local_property(id)) return o;
    if (o->is_not_inheritable(id)) return nullptr;
    std::vector<object*> entries;
    o->inherits_from_list(entries);
    for (object* entry : entries)
        if (const object* source = walked_source(entry, id)) return source;
    return nullptr;
}

std::optional<std::string> text_of(const std::shared_ptr<abstract_property>& v) {
    return v ? std::optional<std::string>(v->as_string()) : std::nullopt;
}

class InheritedSourcesTest : public ::testing::Test {
protected:
    spy::installed_first spies_;
    scratch_model m;
    // Views carry no read hooks: reads through them go by what the objects
    // remember. v[k + 1] inherits from v[k].
    std::vector<object*> v;
    object* x = nullptr;
    object* y = nullptr;

    void SetUp() override {
        for (int k = 0; k < 6; ++k) v.push_back(m.create(type::view, nullptr, "V" + std::to_string(k)));
        x = m.create(type::view, nullptr, "X");
        y = m.create(type::view, nullptr, "Y");
        edit([&] {
            for (std::size_t k = 1; k < v.size(); ++k) ASSERT_TRUE(v[k]->add_inherits_from(v[k - 1]));
            ASSERT_TRUE(x->set_property(prop::comment, string_property("x")));
            ASSERT_TRUE(y->set_property(prop::width, int_property(7)));
        });
    }

    void edit(const std::function<void()>& change) {
        transaction_object t(&m.model(), "Edit");
        change();
        ASSERT_TRUE(t.commit());
    }

    // Every object of the chain reads what the step-by-step walk finds, by
    // every kind of read.
    void expect_reads_as_walked(const std::string& after) {
        for (std::uint32_t id : {prop::comment, prop::width}) {
            for (std::size_t k = 0; k < v.size(); ++k) {
                object* o = v[k];
                const object* source = walked_source(o, id);
                SCOPED_TRACE(after + ", object " + std::to_string(k) + ", property " + std::to_string(id));
                EXPECT_EQ(o->property_source(id), source);
                EXPECT_EQ(text_of(o->get_property(id)),
                          source != nullptr ? text_of(source->get_local_property(id)) : std::nullopt);
                // A read in place hands out the holder's own value.
                const value_ref read = o->read_property(id);
                EXPECT_EQ(read.get(),
                          source != nullptr ? dynamic_cast<const object_impl&>(*source).local_value(id) : nullptr);
                auto& raw = dynamic_cast<object_impl&>(*o);
                object* holder = nullptr;
                const abstract_property* found = raw.find_raw_property(id, &holder);
                EXPECT_EQ(holder, source);
                EXPECT_EQ(found != nullptr, source != nullptr);
                bool in_snapshot = false;
                for (const inherited_value& value : raw.inherited_properties())
                    if (value.property_id == id) in_snapshot = value.holder == source;
                EXPECT_EQ(in_snapshot, source != nullptr && source != o);
            }
        }
    }
};

TEST_F(InheritedSourcesTest, TheEndOfAChainReadsWhatAWalkFindsThroughEveryChangeUndoAndRedo) {
    struct step {
        const char* change;
        std::function<bool()> apply;
    };
    const step steps[] = {
        {"a value at the start", [&] { return v[0]->set_property(prop::comment, string_property("v0")); }},
        {"a value halfway", [&] { return v[2]->set_property(prop::comment, string_property("v2")); }},
        {"the value halfway changed", [&] { return v[2]->set_property(prop::comment, string_property("v2'")); }},
        {"a mark below it", [&] { return v[3]->set_not_inheritable(prop::comment, true); }},
        {"a value on the marked object", [&] { return v[3]->set_property(prop::comment, string_property("v3")); }},
        {"the halfway value deleted", [&] { return v[2]->delete_property(prop::comment); }},
        {"the mark taken off", [&] { return v[3]->set_not_inheritable(prop::comment, false); }},
        {"the marked object's value deleted", [&] { return v[3]->delete_property(prop::comment); }},
        {"an entry replaced", [&] { return v[2]->replace_inherits_from(x, v[1]); }},
        {"an entry inserted before", [&] { return v[4]->insert_inherits_from(y, 0); }},
        {"a value on the inserted entry", [&] { return y->set_property(prop::comment, string_property("y")); }},
        {"the entries reordered", [&] { return v[4]->set_inherits_from_order(y, 1); }},
        {"the replaced entry cancelled", [&] { return v[2]->cancel_inherits_from(x); }},
        {"a value at the start changed", [&] { return v[0]->set_property(prop::width, int_property(3)); }},
        // The object next to the start inherits from one entry that
        // inherits nothing, until that entry takes an entry of its own.
        {"the start inherits in turn", [&] { return v[0]->add_inherits_from(x); }},
        {"the start's value deleted", [&] { return v[0]->delete_property(prop::comment); }},
        {"the start's entry cancelled", [&] { return v[0]->cancel_inherits_from(x); }},
        // The end of the chain, which nothing inherits from, changes its own
        // list: what it remembers goes all the same.
        {"an entry inserted at the end", [&] { return v[5]->insert_inherits_from(x, 0); }},
        {"the end's new entry cancelled", [&] { return v[5]->cancel_inherits_from(x); }},
    };
    expect_reads_as_walked("the chain built");
    for (const step& s : steps) {
        edit([&] { ASSERT_TRUE(s.apply()) << s.change; });
        expect_reads_as_walked(s.change);
    }
    for (auto s = std::rbegin(steps); s != std::rend(steps); ++s) {
        m->undo();
        expect_reads_as_walked(std::string("undone: ") + s->change);
    }
    for (const step& s : steps) {
        m->redo();
        expect_reads_as_walked(std::string("redone: ") + s.change);
    }
}

TEST_F(InheritedSourcesTest, ADeletedObjectOnTheWayIsNoLongerRead) {
    edit([&] {
        ASSERT_TRUE(v[0]->set_property(prop::comment, string_property("v0")));
        ASSERT_TRUE(v[3]->set_property(prop::comment, string_property("v3")));
    });
    expect_reads_as_walked("values at the start and halfway");
    object* halfway = v[3];
    edit([&] { ASSERT_TRUE(framework::instance().delete_object(halfway)); });
    v.erase(v.begin() + 3);
    expect_reads_as_walked("the halfway object deleted");
    m->undo();
    v.insert(v.begin() + 3, halfway);
    expect_reads_as_walked("the deletion undone");
}

TEST_F(InheritedSourcesTest, ReadHooksOnTheWayStillShapeTheValueAtTheEnd) {
    // Tables carry read hooks: the hook of the second table rewrites what it
    // reads, and the end of the chain sees the rewritten value.
    std::vector<object*> t;
    for (int k = 0; k < 5; ++k) t.push_back(m.create(type::table, nullptr, "T" + std::to_string(k)));
    edit([&] {
        for (std::size_t k = 1; k < t.size(); ++k) ASSERT_TRUE(t[k]->add_inherits_from(t[k - 1]));
        ASSERT_TRUE(t[0]->set_property(prop::comment, string_property("t0")));
    });
    spy::current().supply = [&](const spy::call& c, std::unique_ptr<abstract_property>& value) {
        if (c.o() == t[1] && value) value = std::make_unique<string_property>("shaped");
    };
    EXPECT_EQ(text_of(t[4]->get_property(prop::comment)), "shaped");
    EXPECT_EQ(text_of(t[0]->get_property(prop::comment)), "t0");
    spy::current().supply = nullptr;
    EXPECT_EQ(text_of(t[4]->get_property(prop::comment)), "t0");
}

}  // namespace

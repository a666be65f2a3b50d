// A value read through an inherits-from entry, and the old value a set
// replaces, are what the entry's (or the object's) whole read answers. An
// object whose read nothing can shape answers in place, without the call
// (object_impl::read_plainly); here are the reads where that shortcut could
// answer otherwise: an entry with a read hook wanting the read, found or
// not, one whose pre-get hook refuses it, one that inherits in turn, one
// whose hooks' answers the thread keeps elsewhere than their first place,
// and a read noted for a recorded template take.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "objects/hook_dispatch.h"
#include "objects/object_impl.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/template_take.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "spy_hooks.h"

namespace entry_read_cases {

using namespace opf;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;
namespace spy = opf_test::spy;

// Three types of their own, made once: one without hooks, one whose read
// hook shapes two properties, one whose pre-get hook refuses a third.
constexpr std::uint32_t unhooked_type = 7720;
constexpr std::uint32_t shaping_type = 7721;
constexpr std::uint32_t refusing_type = 7722;
constexpr std::uint32_t plain = prop::comment;   // no hook takes part in its reads
constexpr std::uint32_t doubled = prop::width;   // a found value is doubled by the shaping type's hook
constexpr std::uint32_t supplied = prop::ratio;  // a missing one gets 0.25 from it
constexpr std::uint32_t refused = prop::flag;    // the refusing type's pre-get hook refuses its reads

class shaping_hook final : public post_prop_get_semantic {
public:
    int id() const override { return 7723; }
    bool reads(std::uint32_t property_id, bool value_found) const override {
        return property_id == (value_found ? doubled : supplied);
    }
    bool do_it(object*, std::uint32_t property_id, std::unique_ptr<abstract_property>& value) override {
        if (property_id == doubled && value)
            value = std::make_unique<int_property>(2 * static_cast<const int_property&>(*value).value());
        if (property_id == supplied && !value) value = std::make_unique<double_property>(0.25);
        return true;
    }
};

// The objects whose reads of `refused` the refusing type's hook refuses; it
// lets every other read through.
std::set<const object*>& refusing_objects() {
    static std::set<const object*> objects;
    return objects;
}

class refusing_hook final : public pre_prop_get_semantic {
public:
    int id() const override { return 7724; }
    bool do_it(object* o, std::uint32_t property_id) override {
        return property_id != refused || refusing_objects().count(o) == 0;
    }
};

void make_types() {
    static const bool made = [] {
        opf_test::ensure_test_framework();
        meta_model& mm = framework::instance().meta_model();
        const auto make = [&mm](std::uint32_t id, const char* name) {
            meta_object* t = opf_test::add_generic_type(mm, id, name);
            mm.meta_object(meta_type::model)->add_child_type(id);
            t->add_property(plain, "Comment", datatype::string, "");
            t->add_property(doubled, "Width", datatype::integer, "");
            t->add_property(supplied, "Ratio", datatype::real, "");
            t->add_property(refused, "Flag", datatype::boolean, "");
            return t;
        };
        make(unhooked_type, "Unhooked");
        make(shaping_type, "Shaping")->add_semantic(new shaping_hook);
        make(refusing_type, "Refusing")->add_semantic(new refusing_hook);
        return true;
    }();
    (void)made;
}

// What a read answers: the value's text (empty: none), whether the read
// made it, and the object holding it.
struct read_answer {
    std::string text;
    bool is_new = false;
    const object* holder = nullptr;
    bool operator==(const read_answer&) const = default;
};

void PrintTo(const read_answer& a, std::ostream* out) {
    *out << '"' << a.text << '"' << (a.is_new ? " (made)" : "") << " held by " << a.holder;
}

read_answer find(const object* o, std::uint32_t id) {
    const abstract_property* value = nullptr;
    bool is_new = false;
    object* holder = nullptr;
    read_answer a;
    if (static_cast<const object_impl*>(o)->find_property(id, value, is_new, &holder)) a.text = value->as_string();
    a.is_new = is_new;
    a.holder = holder;
    if (is_new) delete value;
    return a;
}

// The effective value's text, "<none>" for none.
std::string text_of(const object* o, std::uint32_t id) {
    const shared_value value = o->get_property(id);
    return value ? value->as_string() : "<none>";
}

class EntryReadTest : public ::testing::Test {
protected:
    EntryReadTest() { make_types(); }

    scratch_model m;

    object* make(std::uint32_t of_type) { return m.create(of_type, nullptr, "O"); }
    void edit(const std::function<void()>& change) {
        transaction_object t(&m.model(), "Edit");
        change();
        ASSERT_TRUE(t.commit());
    }
    void inherit(object* heir, object* entry) {
        edit([&] { ASSERT_TRUE(heir->add_inherits_from(entry)); });
    }
    void set(object* o, std::uint32_t id, const abstract_property& value) {
        edit([&] { ASSERT_TRUE(o->set_property(id, value)); });
    }
    // The last value set the history holds.
    const property_set_message* last_set() {
        for (std::uint32_t i = m->history_size(); i-- > 0;) {
            const message* msg = m->history_message(i);
            if (msg->kind() == message_kind::tran_begin) break;
            if (const auto* set_message = dynamic_cast<const property_set_message*>(msg)) return set_message;
        }
        return nullptr;
    }
};

TEST_F(EntryReadTest, AReadThroughAnEntryAnswersWhatTheEntrysWholeReadWould) {
    object* holder = make(unhooked_type);
    set(holder, plain, string_property("the holder's"));
    object* empty = make(unhooked_type);
    object* middle = make(unhooked_type);
    inherit(middle, holder);
    object* shaping = make(shaping_type);
    set(shaping, doubled, int_property(21));
    // Of one type, a hook refuses the reads of one and lets those of the
    // other through (read first: its hooks' answers are then kept).
    object* allowing = make(refusing_type);
    set(allowing, refused, bool_property(true));
    object* refusing = make(refusing_type);
    set(refusing, refused, bool_property(true));
    refusing_objects().insert(refusing);

    struct read_case {
        const char* what;
        std::vector<object*> entries;
        std::uint32_t property_id;
        read_answer expected;
    };
    const read_case cases[] = {
        {"an unhooked entry's own value", {holder}, plain, {"the holder's", false, holder}},
        {"none at an unhooked entry, found at the next", {empty, holder}, plain, {"the holder's", false, holder}},
        {"an entry inheriting it in turn", {middle}, plain, {"the holder's", false, holder}},
        {"an entry whose hook shapes the found value", {shaping}, doubled, {"42", true, nullptr}},
        {"an entry whose hook supplies a missing value", {shaping}, supplied, {"0.25", true, nullptr}},
        {"an entry whose pre-get hook lets the read through", {allowing}, refused, {"True", false, allowing}},
        {"an entry whose pre-get hook refuses the read", {refusing}, refused, {"", false, nullptr}},
        {"refused at the first entry, found at the next", {refusing, holder}, plain, {"the holder's", false, holder}},
        {"an unhooked entry without one", {empty}, plain, {"", false, nullptr}},
    };
    for (const read_case& c : cases) {
        SCOPED_TRACE(c.what);
        object* heir = make(unhooked_type);
        for (object* entry : c.entries) inherit(heir, entry);
        EXPECT_EQ(find(heir, c.property_id), c.expected);
        const value_ref in_place = heir->read_property(c.property_id);
        EXPECT_EQ(in_place ? in_place->as_string() : std::string(), c.expected.text);
        if (c.expected.holder != nullptr) {
            EXPECT_EQ(in_place.get(), static_cast<const object_impl*>(c.expected.holder)->local_value(c.property_id));
        }
    }
    refusing_objects().erase(refusing);
}

// The text of a value, read with its copy (as a script reads it), is what
// the object's whole read gives: its own value or none answered in place,
// a value a hook shapes or refuses, one inherited.
TEST_F(EntryReadTest, AValuesTextIsTheTextOfTheObjectsWholeRead) {
    object* holder = make(unhooked_type);
    set(holder, plain, string_property("the holder's"));
    object* heir = make(unhooked_type);
    inherit(heir, holder);
    object* shaping = make(shaping_type);
    set(shaping, doubled, int_property(21));
    object* refusing = make(refusing_type);
    set(refusing, refused, bool_property(true));
    refusing_objects().insert(refusing);

    struct text_case {
        const char* what;
        object* reader;
        std::uint32_t property_id;
        bool found;
        std::string text;
    };
    const text_case cases[] = {
        {"its own value", holder, plain, true, "the holder's"},
        {"no value, nothing inherited", holder, doubled, false, ""},
        {"inherited", heir, plain, true, "the holder's"},
        {"shaped by a hook", shaping, doubled, true, "42"},
        {"missing, supplied by a hook", shaping, supplied, true, "0.25"},
        {"refused by a hook", refusing, refused, false, ""},
    };
    // Read twice: the second time the read hooks' answers are kept.
    for (const char* round : {"first read", "read again"}) {
        for (const text_case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + round);
            std::string text = "left over";
            shared_value copy;
            EXPECT_EQ(c.reader->get_property_as_string(c.property_id, text, &copy), c.found);
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(copy ? copy->as_string() : std::string(), c.text);
            if (copy) {
                EXPECT_NE(copy.get(), static_cast<const object_impl*>(c.reader)->local_value(c.property_id))
                    << "the copy is the caller's own";
            }
        }
    }
    refusing_objects().erase(refusing);
}

// The old value a set records is the effective one the object's read gave,
// with its holder; undo brings back what the read gave before.
TEST_F(EntryReadTest, ASetRecordsTheOldValueTheObjectsWholeReadGives) {
    object* holder = make(unhooked_type);
    set(holder, plain, string_property("the holder's"));

    struct set_case {
        const char* what;
        std::uint32_t of_type;
        object* entry;  // null: none
        std::uint32_t property_id;
        const char* old_text;  // null: no old value
        bool old_held;         // the old value's holder is the entry
    };
    const set_case cases[] = {
        {"nothing to replace", unhooked_type, nullptr, plain, nullptr, false},
        {"an inherited value", unhooked_type, holder, plain, "the holder's", true},
        {"a missing value a hook supplies", shaping_type, nullptr, supplied, "0.25", false},
    };
    for (const set_case& c : cases) {
        SCOPED_TRACE(c.what);
        object* o = make(c.of_type);
        if (c.entry != nullptr) inherit(o, c.entry);
        const std::string before = text_of(o, c.property_id);
        if (c.property_id == supplied)
            set(o, c.property_id, double_property(0.5));
        else
            set(o, c.property_id, string_property("new"));
        const property_set_message* set_message = last_set();
        ASSERT_NE(set_message, nullptr);
        EXPECT_EQ(set_message->object(), o);
        const abstract_property* old_value = set_message->old_value_ptr();
        EXPECT_EQ(old_value ? old_value->as_string() : std::string("<none>"), c.old_text ? c.old_text : "<none>");
        EXPECT_EQ(set_message->old_owner(), c.old_held ? c.entry : nullptr);
        m->undo();
        EXPECT_EQ(text_of(o, c.property_id), before);
        EXPECT_FALSE(o->has_local_property(c.property_id));
    }
}

// The thread keeps the read hooks' answers in an open table, looked at
// inline at a key's first two places: an answer kept past them (other keys
// took both places first) is still found, and the entry's hook still shapes
// the read.
TEST_F(EntryReadTest, AnEntrysHookAnswersKeptPastTheirFirstPlacesStillShapeTheRead) {
    object* shaping = make(shaping_type);
    set(shaping, doubled, int_property(21));
    object* heir = make(unhooked_type);
    inherit(heir, shaping);
    const semantics_table* table = static_cast<const object_impl*>(shaping)->hooks();
    ASSERT_NE(table, nullptr);
    const std::size_t place = hooks::detail::first_wanted_place(table, doubled);
    std::vector<std::uint32_t> others;  // two other keys of the same first place
    for (std::uint32_t id = doubled + 1; others.size() < 2; ++id)
        if (hooks::detail::first_wanted_place(table, id) == place) others.push_back(id);

    // A thread of its own starts with no answers: the other keys take the
    // places first.
    std::string read_text;
    std::thread reader([&] {
        for (const std::uint32_t other : others) (void)hooks::detail::read_hooks_wanting(table, other);
        read_text = text_of(heir, doubled);
    });
    reader.join();
    EXPECT_EQ(read_text, "42");
}

// Column owners of a type without hooks, each with an unhooked object that
// inherits from it. A fresh column taking its template runs a post-set hook
// that copies into the column's first extra what its owner's heir inherits
// from the owner (the hook knows the heir without asking the owner, whose
// children each new column changes). The take is recorded with what its
// hooks read of the owner, which the heir's inherited read is part of: it
// serves another owner only where that owner answers alike.
constexpr std::uint32_t owner_type = 7725;

void make_owner_type() {
    static const bool made = [] {
        make_types();
        meta_model& mm = framework::instance().meta_model();
        meta_object* t = opf_test::add_generic_type(mm, owner_type, "Column Owner");
        mm.meta_object(meta_type::model)->add_child_type(owner_type);
        t->add_child_type(type::column);
        t->add_property(plain, "Comment", datatype::string, "");
        return true;
    }();
    (void)made;
}

class EntryReadTakeTest : public ::testing::Test {
protected:
    EntryReadTakeTest() { make_owner_type(); }

    spy::installed_first spies_;
    scratch_model m;
    object* template_owner = m.create(type::table, nullptr, "Template Owner");
    object* column_template = m.create(type::column, template_owner, "Template");
    spy::journal& j = spy::current();

    void SetUp() override {
        {
            transaction_object t(&m.model(), "Template");
            ASSERT_TRUE(column_template->set_property(prop::length, long_property(5)));
            ASSERT_TRUE(t.commit());
        }
        j.decide = [this](const spy::call& c) {
            object* o = c.o();
            if (o == nullptr || o->type() != type::column || o == column_template) return true;
            if (c.kind == semantic_kind::obj_create) return take_template(o, column_template);
            if (c.kind == semantic_kind::post_prop_set && c.state == state_being_created && !c.numbers.empty() &&
                c.numbers[0] == prop::length) {
                const object* heir = heirs_.at(o->owner());
                return o->set_property(prop::column_extra_first,
                                       string_property(value_of<std::string>(*heir, plain, std::string())));
            }
            return true;
        };
    }
    void TearDown() override { j.reset(); }

    // An owner whose heir inherits the text from it.
    object* newOwner(const char* text) {
        object* owner = m.create(owner_type, nullptr, "Owner");
        object* heir = m.create(unhooked_type, nullptr, "Heir");
        transaction_object t(&m.model(), "Owner");
        if (!owner->set_property(plain, string_property(text)) || !heir->add_inherits_from(owner) || !t.commit())
            return nullptr;
        heirs_[owner] = heir;
        return owner;
    }
    object* newColumn(object* owner) {
        transaction_object t(&m.model(), "Column");
        object* c = framework::instance().create_object(type::column, owner);
        return c != nullptr && t.commit() ? c : nullptr;
    }
    static std::string extra(const object* c) {
        return value_of<std::string>(*c, prop::column_extra_first, std::string());
    }

private:
    std::map<const object*, object*> heirs_;
};

TEST_F(EntryReadTakeTest, AnOwnerThatAnInheritedReadFindsOtherwiseIsNotServedTheRecording) {
    object* first_owner = newOwner("first");
    object* other_owner = newOwner("other");
    ASSERT_NE(first_owner, nullptr);
    ASSERT_NE(other_owner, nullptr);
    object* first = newColumn(first_owner);
    const std::uint64_t replays = template_replays();
    object* second = newColumn(first_owner);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(template_replays(), replays + 1) << "the second take is served from the first one's recording";
    EXPECT_EQ(extra(second), "first");

    object* third = newColumn(other_owner);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(extra(third), "other");
}

}  // namespace entry_read_cases

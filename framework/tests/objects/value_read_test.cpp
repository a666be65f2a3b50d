// In-place reads of effective values: stored values are not copied,
// inherited ones come from their holder, values a read hook makes belong to
// the read, and typed reads fall back when there is no value of that class.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "objects/object_impl.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "spy_hooks.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;
namespace spy = opf_test::spy;

class ValueReadTest : public ::testing::Test {
protected:
    spy::installed_first spies_;
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    spy::journal& j = spy::current();

    void TearDown() override { j.reset(); }

    void set(object* o, std::uint32_t id, const abstract_property& value) {
        transaction_object t(&m.model(), "Edit");
        ASSERT_TRUE(o->set_property(id, value));
        ASSERT_TRUE(t.commit());
    }
};

TEST_F(ValueReadTest, AStoredValueIsReadWhereItIsKept) {
    set(table, prop::comment, string_property("kept"));
    const value_ref first = table->read_property(prop::comment);
    const value_ref second = table->read_property(prop::comment);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    ASSERT_NE(first.as<std::string>(), nullptr);
    EXPECT_EQ(*first.as<std::string>(), "kept");
}

TEST_F(ValueReadTest, AnInheritedValueIsTheHoldersOwn) {
    set(table, prop::width, int_property(12));
    object* heir = m.create(type::table, nullptr, "Heir");
    {
        transaction_object t(&m.model(), "Inherit");
        ASSERT_TRUE(heir->add_inherits_from(table));
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(heir->read_property(prop::width).get(), table->read_property(prop::width).get());
    EXPECT_EQ(value_of<std::int32_t>(*heir, prop::width), 12);
}

TEST_F(ValueReadTest, AValueAReadHookMakesBelongsToTheRead) {
    set(table, prop::comment, string_property("stored"));
    j.supply = [](const spy::call& c, std::unique_ptr<abstract_property>& value) {
        if (c.kind == semantic_kind::post_prop_get && c.numbers.at(0) == prop::comment)
            value = std::make_unique<string_property>("made by the hook");
    };
    value_ref read = table->read_property(prop::comment);
    j.reset();  // the hook's state goes; the value stays with the read
    ASSERT_TRUE(read);
    EXPECT_EQ(*read.as<std::string>(), "made by the hook");
    const std::unique_ptr<abstract_property> taken = read.take_copy();
    EXPECT_FALSE(read);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->as_string(), "made by the hook");
    // The stored value is untouched, and a copy of it is the caller's own.
    value_ref plain = table->read_property(prop::comment);
    const std::unique_ptr<abstract_property> copy = plain.take_copy();
    EXPECT_EQ(copy->as_string(), "stored");
    EXPECT_NE(copy.get(), table->read_property(prop::comment).get());
}

TEST_F(ValueReadTest, AVetoedReadIsEmpty) {
    set(table, prop::comment, string_property("hidden"));
    j.decide = [](const spy::call& c) { return c.kind != semantic_kind::pre_prop_get; };
    EXPECT_FALSE(table->read_property(prop::comment));
    EXPECT_EQ(value_of<std::string>(*table, prop::comment, "fallback"), "fallback");
}

TEST_F(ValueReadTest, TypedReadsFallBackWhenTheClassDiffers) {
    set(table, prop::width, int_property(7));
    set(table, prop::flag, bool_property(true));
    set(table, prop::ratio, double_property(0.5));
    struct {
        const char* what;
        bool holds;
    } const cases[] = {
        {"int as int", value_of<std::int32_t>(*table, prop::width, -1) == 7},
        {"bool as bool", value_of<bool>(*table, prop::flag, false)},
        {"double as double", value_of<double>(*table, prop::ratio, 0.0) == 0.5},
        {"int as bool", value_of<bool>(*table, prop::width, false) == false},
        {"int as long", value_of<long_int>(*table, prop::width, long_int(-1)) == -1},
        {"missing", value_of<std::string>(*table, prop::comment, "none") == "none"},
        {"int as string in place", table->read_property(prop::width).as<std::string>() == nullptr},
        {"int is no vector", table->read_property(prop::width).as_vector() == nullptr},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.holds) << c.what;
}

// A read hook that names the reads it has to do with: the Length of a column
// without a value gets one from it; it hears of no other read. It is active
// only while its test runs, as the meta type keeps it afterwards.
class length_default_hook final : public post_prop_get_semantic {
public:
    struct state {
        bool active = true;
        std::vector<std::uint32_t> heard;
    };
    explicit length_default_hook(std::shared_ptr<state> s) : state_(std::move(s)) {}
    int id() const override { return 7401; }
    bool reads(std::uint32_t property_id, bool value_found) const override {
        return state_->active && property_id == prop::length && !value_found;
    }
    bool do_it(object*, std::uint32_t property_id, std::unique_ptr<abstract_property>& value) override {
        // What reads answers is kept for the property (it may depend on
        // nothing else): an inactive hook is still called where it was
        // wanted, and leaves the read alone.
        if (!state_->active) return true;
        state_->heard.push_back(property_id);
        value = std::make_unique<long_property>(99);
        return true;
    }

private:
    std::shared_ptr<state> state_;
};

TEST_F(ValueReadTest, AReadHookHearsOnlyTheReadsItNames) {
    auto hook_state = std::make_shared<length_default_hook::state>();
    meta_object& column_type = *framework::instance().meta_model().meta_object(type::column);
    ASSERT_TRUE(column_type.add_semantic(new length_default_hook(hook_state)));
    object* column = m.create(type::column, table, "C");
    const std::uint32_t extra = prop::column_extra_first;
    set(column, extra, string_property("stored"));

    struct read_case {
        const char* what;
        std::uint32_t property_id;
        std::string expected;  // empty: no value
        std::size_t heard;     // the hook's calls after the read
    };
    const read_case cases[] = {
        {"a value the hook leaves alone", extra, "stored", 0},
        {"a property it does not name, without a value", prop::comment, "", 0},
        {"the property it names, without a value", prop::length, "99", 1},
    };
    j.calls.clear();
    for (const read_case& c : cases) {
        SCOPED_TRACE(c.what);
        const value_ref read = column->read_property(c.property_id);
        EXPECT_EQ(read ? read->as_string() : std::string(), c.expected);
        EXPECT_EQ(hook_state->heard.size(), c.heard);
    }
    EXPECT_EQ(hook_state->heard, std::vector<std::uint32_t>{prop::length});
    // The other hooks of the type still hear every read.
    EXPECT_EQ(j.count(semantic_kind::post_prop_get, column), 3u);

    set(column, prop::length, long_property(5));
    const std::size_t heard_before = hook_state->heard.size();
    EXPECT_EQ(value_of<long_int>(*column, prop::length, long_int(-1)), 5);
    EXPECT_EQ(hook_state->heard.size(), heard_before);
    hook_state->active = false;
}

TEST_F(ValueReadTest, TheTextFormIsShapedByTheTextHooks) {
    set(table, prop::width, int_property(42));
    j.rewrite = [](const spy::call& c, std::string& text) {
        if (c.kind == semantic_kind::post_prop_get_as_string) text = "<" + text + ">";
    };
    std::string text;
    const value_ref value = table->read_property_as_string(prop::width, text);
    ASSERT_TRUE(value);
    EXPECT_EQ(text, "<42>");
    EXPECT_EQ(*value.as<std::int32_t>(), 42);
    EXPECT_FALSE(table->read_property_as_string(prop::comment, text));
    EXPECT_EQ(text, "");
}

// A read hook of the columns that adds its letter to the value of one
// property, for reads that found a value, reads that found none, or both.
// The hooks stay on the meta type once added: they change a read only while
// `active`.
class letter_hook final : public post_prop_get_semantic {
public:
    struct state {
        bool active = false;
        std::vector<int> heard;
    };
    enum class wants { missing, found, both, nothing };
    letter_hook(int id, std::uint32_t property_id, wants w, char letter, std::shared_ptr<state> s)
        : id_(id), property_id_(property_id), wants_(w), letter_(letter), state_(std::move(s)) {}
    int id() const override { return id_; }
    bool reads(std::uint32_t property_id, bool value_found) const override {
        if (property_id != property_id_) return false;
        switch (wants_) {
        case wants::missing: return !value_found;
        case wants::found: return value_found;
        case wants::both: return true;
        case wants::nothing: return false;
        }
        return false;
    }
    bool do_it(object*, std::uint32_t, std::unique_ptr<abstract_property>& value) override {
        if (!state_->active) return true;
        state_->heard.push_back(id_);
        const std::string before = value ? value->as_string() : std::string();
        value = std::make_unique<string_property>(before + letter_);
        return true;
    }

private:
    int id_;
    std::uint32_t property_id_;
    wants wants_;
    char letter_;
    std::shared_ptr<state> state_;
};

// Which read hooks want a read is kept per property; a hook is still asked
// about the value as the hooks before it left it (one that only wants found
// values runs after one that supplied a missing value), and a hook far down
// a long list is called like the first ones.
TEST_F(ValueReadTest, ReadHooksSeeTheValueTheHooksBeforeThemLeft) {
    static const auto hooks = [] {
        auto s = std::make_shared<letter_hook::state>();
        meta_object& column_type = *framework::instance().meta_model().meta_object(type::column);
        const std::uint32_t chained = prop::column_extra_first + 5;
        const std::uint32_t far = prop::column_extra_first + 6;
        using w = letter_hook::wants;
        bool added = column_type.add_semantic(new letter_hook(7501, chained, w::missing, 'a', s));
        added = column_type.add_semantic(new letter_hook(7502, chained, w::found, 'b', s)) && added;
        for (int i = 0; i < 70; ++i)
            added = column_type.add_semantic(new letter_hook(7510 + i, far, w::nothing, '-', s)) && added;
        added = column_type.add_semantic(new letter_hook(7580, far, w::both, 'z', s)) && added;
        EXPECT_TRUE(added);
        return s;
    }();
    object* column = m.create(type::column, table, "C");
    const std::uint32_t chained = prop::column_extra_first + 5;
    const std::uint32_t far = prop::column_extra_first + 6;

    struct read_case {
        const char* what;
        std::uint32_t property_id;
        const char* stored;  // null: none
        std::string expected;
        std::vector<int> heard;
    };
    const read_case cases[] = {
        {"missing: supplied, then added to", chained, nullptr, "ab", {7501, 7502}},
        {"stored: only added to", chained, "s", "sb", {7502}},
        {"the last of a long list, missing", far, nullptr, "z", {7580}},
        {"the last of a long list, stored", far, "s", "sz", {7580}},
    };
    hooks->active = true;
    for (const read_case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored != nullptr) set(column, c.property_id, string_property(c.stored));
        hooks->heard.clear();
        const value_ref read = column->read_property(c.property_id);
        EXPECT_EQ(read ? read->as_string() : std::string(), c.expected);
        EXPECT_EQ(hooks->heard, c.heard);
    }
    hooks->active = false;
}

TEST_F(ValueReadTest, MetaTypeOfAnObject) {
    ASSERT_NE(meta_type_of(table), nullptr);
    EXPECT_EQ(meta_type_of(table)->id(), type::table);
    EXPECT_EQ(meta_type_of(nullptr), nullptr);
}

// Objects keep the meta type they found; a sub-tree placed in another model
// must find that model's types, down to the objects below the one moved.
TEST_F(ValueReadTest, TheMetaTypeFollowsASubTreeIntoAnotherModel) {
    object* column = m.create(type::column, table, "C");
    scratch_model other;
    auto* t = static_cast<object_impl*>(table);
    auto* c = static_cast<object_impl*>(column);
    auto* here = static_cast<object_impl*>(&m.root());
    auto* there = static_cast<object_impl*>(&other.root());
    const meta_object* table_here = m->meta_model().meta_object(type::table);
    const meta_object* table_there = other->meta_model().meta_object(type::table);
    const meta_object* column_there = other->meta_model().meta_object(type::column);
    ASSERT_NE(table_here, table_there);
    EXPECT_EQ(t->meta(), table_here);
    EXPECT_EQ(c->meta(), m->meta_model().meta_object(type::column));

    ASSERT_GE(here->do_remove_child(table), 0);
    there->do_add_child(table, 0);
    EXPECT_EQ(t->meta(), table_there);
    EXPECT_EQ(c->meta(), column_there);
    EXPECT_EQ(t->meta(), meta_type_of(table));
    EXPECT_EQ(c->meta(), meta_type_of(column));

    // Back where it was made, for the models to take their own objects apart.
    ASSERT_GE(there->do_remove_child(table), 0);
    here->do_add_child(table, 0);
    EXPECT_EQ(t->meta(), table_here);
    EXPECT_EQ(c->meta(), m->meta_model().meta_object(type::column));
}

// A type of its own for the reads below, made once: its only read hook is
// the one given here (the spies sit on the test model's other types and ask
// for every read), so its reads skip the hooks wherever no hook wants them.
constexpr std::uint32_t reading_type = 7700;
constexpr std::uint32_t doubled = prop::width;         // a found value is doubled by the hook
constexpr std::uint32_t defaulted = prop::ratio;       // a missing value gets the type's default, 0.25
constexpr std::uint32_t plain = prop::comment;         // no hook wants it
constexpr std::uint32_t kept_here = prop::local_note;  // not inheritable by its meta attribute

class doubling_and_default_hook final : public post_prop_get_semantic {
public:
    int id() const override { return 7701; }
    bool reads(std::uint32_t property_id, bool value_found) const override {
        return property_id == (value_found ? doubled : defaulted);
    }
    bool do_it(object*, std::uint32_t property_id, std::unique_ptr<abstract_property>& value) override {
        if (property_id == doubled && value)
            value = std::make_unique<int_property>(2 * static_cast<const int_property&>(*value).value());
        if (property_id == defaulted && !value) value = std::make_unique<double_property>(0.25);
        return true;
    }
};

void make_reading_type() {
    static const bool made = [] {
        meta_model& mm = framework::instance().meta_model();
        meta_object* reading = opf_test::add_generic_type(mm, reading_type, "Reading");
        mm.meta_object(meta_type::model)->add_child_type(reading_type);
        reading->add_property(plain, "Comment", datatype::string, "");
        reading->add_property(doubled, "Width", datatype::integer, "");
        reading->add_property(defaulted, "Ratio", datatype::real, "");
        reading->add_property(prop::flag, "Flag", datatype::boolean, "");
        reading->add_property(kept_here, "Local Note", datatype::string, "")
            ->set_attribute(meta_attr::property_not_inheritable, bool_property(true));
        reading->add_semantic(new doubling_and_default_hook);
        return true;
    }();
    (void)made;
}

// One answer of a read: the value's text ("<none>"), whether the read made
// it, and the object holding it.
struct read_answer {
    bool found = false;
    std::string text;
    bool is_new = false;
    const object* holder = nullptr;
    bool operator==(const read_answer&) const = default;
};

void PrintTo(const read_answer& a, std::ostream* out) {
    *out << (a.found ? a.text : "<none>") << (a.is_new ? " (made)" : "") << " held by " << a.holder;
}

template <class Read>
read_answer answer_of(Read&& read) {
    const abstract_property* value = nullptr;
    bool is_new = false;
    object* holder = nullptr;
    read_answer a;
    a.found = read(value, is_new, holder);
    if (value) a.text = value->as_string();
    a.is_new = is_new;
    a.holder = holder;
    if (is_new) delete value;
    return a;
}

// Every way a value reaches a read: held, inherited through one and two
// templates, stopped by a mark or by the meta model, changed by the read
// hooks on the way, missing with a default from a hook, missing without
// one. Each way of reading (in place, the found value with its holder, a
// copy, whether there is one) gives what the table says.
TEST_F(ValueReadTest, EachWayAValueReachesAReadGivesItsAnswer) {
    make_reading_type();
    scratch_model models;
    object* base = models.create(reading_type, nullptr, "Base");
    object* heir = models.create(reading_type, nullptr, "Heir");
    object* grand_heir = models.create(reading_type, nullptr, "Grand Heir");
    object* marked = models.create(reading_type, nullptr, "Marked");
    object* own = models.create(reading_type, nullptr, "Own");
    {
        transaction_object t(&models.model(), "Values");
        ASSERT_TRUE(base->set_property(plain, string_property("from the base")));
        ASSERT_TRUE(base->set_property(doubled, int_property(21)));
        ASSERT_TRUE(base->set_property(kept_here, string_property("the base's own")));
        ASSERT_TRUE(own->set_property(plain, string_property("its own")));
        ASSERT_TRUE(heir->add_inherits_from(base));
        ASSERT_TRUE(grand_heir->add_inherits_from(heir));
        ASSERT_TRUE(marked->add_inherits_from(base));
        ASSERT_TRUE(own->add_inherits_from(base));
        ASSERT_TRUE(marked->set_not_inheritable(plain, true));
        ASSERT_TRUE(t.commit());
    }

    struct read_case {
        const char* what;
        object* reader;
        std::uint32_t property_id;
        read_answer expected;
    };
    const read_case cases[] = {
        {"held, no hook", base, plain, {true, "from the base", false, base}},
        {"held over an inherited one", own, plain, {true, "its own", false, own}},
        {"inherited, one step", heir, plain, {true, "from the base", false, base}},
        {"inherited, two steps", grand_heir, plain, {true, "from the base", false, base}},
        {"marked not inheritable", marked, plain, {false, "", false, nullptr}},
        {"not inheritable by the meta model", heir, kept_here, {false, "", false, nullptr}},
        {"held, changed by a hook", base, doubled, {true, "42", true, nullptr}},
        {"inherited, changed by each hook on the way", heir, doubled, {true, "84", true, nullptr}},
        {"inherited two steps, changed at each", grand_heir, doubled, {true, "168", true, nullptr}},
        {"missing, the hook's default", base, defaulted, {true, "0.25", true, nullptr}},
        {"missing here and above, the default from above", grand_heir, defaulted, {true, "0.25", true, nullptr}},
        {"missing, no default", heir, prop::flag, {false, "", false, nullptr}},
    };
    for (const read_case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto* reader = static_cast<const object_impl*>(c.reader);
        const read_answer read = answer_of([&](const abstract_property*& v, bool& made, object*& holder) {
            return reader->find_property(c.property_id, v, made, &holder);
        });
        EXPECT_EQ(read, c.expected);
        const value_ref in_place = c.reader->read_property(c.property_id);
        EXPECT_EQ(in_place ? in_place->as_string() : "", c.expected.text);
        EXPECT_EQ(in_place && !c.expected.is_new ? in_place.get() : nullptr,
                  c.expected.holder ? static_cast<const object_impl*>(c.expected.holder)->local_value(c.property_id)
                                    : nullptr);
        const shared_value copy = c.reader->get_property(c.property_id);
        EXPECT_EQ(copy ? copy->as_string() : "", c.expected.text);
        EXPECT_EQ(c.reader->has_property(c.property_id), c.expected.found);
    }
}

// A value read shared (a copy of the held value, or one a read hook made)
// keeps its count in the value pool, beside the value: it outlives its
// object and the thread that read it, and its last holder may let it go on
// yet another thread.
TEST_F(ValueReadTest, AValueReadSharedOutlivesItsObjectAndTheThreadThatReadIt) {
    make_reading_type();
    scratch_model models;
    object* base = models.create(reading_type, nullptr, "Base");
    object* heir = models.create(reading_type, nullptr, "Heir");
    {
        transaction_object t(&models.model(), "Values");
        ASSERT_TRUE(base->set_property(plain, string_property("from the base")));
        ASSERT_TRUE(base->set_property(doubled, int_property(21)));
        ASSERT_TRUE(heir->add_inherits_from(base));
        ASSERT_TRUE(t.commit());
    }
    struct read_case {
        const char* what;
        object* reader;
        std::uint32_t property_id;
        const char* text;
    };
    const read_case cases[] = {
        {"held", base, plain, "from the base"},
        {"inherited", heir, plain, "from the base"},
        {"inherited, changed by each hook on the way", heir, doubled, "84"},
        {"missing, the hook's default", base, defaulted, "0.25"},
    };
    // Each case read twice: the value alone, and the value with its text.
    std::vector<shared_value> read;
    std::thread reader([&] {
        for (const read_case& c : cases) {
            read.push_back(c.reader->get_property(c.property_id));
            std::string text;
            shared_value with_text;
            EXPECT_TRUE(c.reader->get_property_as_string(c.property_id, text, &with_text)) << c.what;
            EXPECT_EQ(text, c.text) << c.what;
            read.push_back(std::move(with_text));
        }
    });
    reader.join();
    {
        transaction_object t(&models.model(), "Delete");
        ASSERT_TRUE(framework::instance().delete_object(heir));
        ASSERT_TRUE(framework::instance().delete_object(base));
        ASSERT_TRUE(t.commit());
    }
    ASSERT_EQ(read.size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < read.size(); ++i) {
        const read_case& c = cases[i / 2];
        ASSERT_NE(read[i], nullptr) << c.what;
        EXPECT_EQ(read[i]->as_string(), c.text) << c.what;
        EXPECT_EQ(read[i].use_count(), 1) << c.what;
    }
    std::vector<shared_value> copies = read;
    std::thread([held = std::move(read)]() mutable { held.clear(); }).join();
    for (std::size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(copies[i]->as_string(), cases[i / 2].text);
    std::thread([&copies] { copies.clear(); }).join();
}

}  // namespace

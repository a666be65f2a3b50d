#pragma once
// Spy hooks for the object tests: a hook of every kind on the test meta
// model's Model, Container, Table and Column types, and probes of the set
// kinds on Generic Object, Annotated and View to show the run order of
// inherited hooks. Every spy writes what it was given into one journal and
// answers what the journal's `decide` says (true when unset).
//
// Hooks must be registered before the first object is made: objects keep
// their meta type's hook table. Fixtures call install() first thing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "test_meta_model.h"

namespace opf_test::spy {

// Hook ids: 1000 + the type of the all-kinds spies, 900 + the type of the
// order probes.
inline constexpr int all_kinds_id(std::uint32_t type) { return 1000 + static_cast<int>(type); }
inline constexpr int probe_id(std::uint32_t type) { return 900 + static_cast<int>(type); }

// One hook call, its arguments sorted by type, in argument order.
struct call {
    int kind = 0;
    int hook_id = 0;
    std::vector<opf::object*> objects;               // object arguments (null included)
    std::vector<std::uint32_t> numbers;              // ids, positions, versions
    std::vector<std::optional<std::string>> values;  // value texts; nullopt for none
    std::vector<bool> flags;
    bool suspended = false;  // the framework's flag while the hook ran
    int state = -1;          // the first object's state while the hook ran

    opf::object* o() const { return objects.empty() ? nullptr : objects[0]; }
};

struct journal {
    std::vector<call> calls;
    // Whether the hook accepts; unset: it does.
    std::function<bool(const call&)> decide;
    // Kind 5: may replace the candidate value.
    std::function<void(const call&, std::unique_ptr<opf::abstract_property>&)> supply;
    // Kind 6: may rewrite the text.
    std::function<void(const call&, std::string&)> rewrite;
    // Kind 6: the properties it shows something for when there is no value.
    std::function<bool(std::uint32_t)> shows_missing;
    // Kind 20: the properties whose value before the mark changed it reads;
    // unset: every property.
    std::function<bool(std::uint32_t)> reads_value_before;
    // The objects whose state a call notes (a read of the object); unset:
    // every object.
    std::function<bool(const opf::object*)> reads_state;
    // Kind 5: the properties whose reads it says only shape the value; unset:
    // none. The read dispatch keeps the answers: a test that changes this
    // lets them go (opf::meta_structure_changes::note).
    std::function<bool(std::uint32_t)> only_shapes;

    void reset() { *this = journal(); }

    std::vector<call> of(int kind, const opf::object* o = nullptr) const {
        std::vector<call> out;
        for (const call& c : calls)
            if (c.kind == kind && (!o || c.o() == o)) out.push_back(c);
        return out;
    }
    std::size_t count(int kind, const opf::object* o = nullptr) const { return of(kind, o).size(); }
    // The hook ids of the calls of one kind on one object, in order.
    std::vector<int> ids(int kind, const opf::object* o) const {
        std::vector<int> out;
        for (const call& c : of(kind, o)) out.push_back(c.hook_id);
        return out;
    }
};

inline journal& current() {
    static journal j;
    return j;
}

namespace detail {

inline void add(call& c, opf::object* o) { c.objects.push_back(o); }
inline void add(call& c, opf::model* m) { c.objects.push_back(m ? m->as_object() : nullptr); }
inline void add(call&, opf::subject*) {}
inline void add(call& c, const opf::message& msg) { c.numbers.push_back(msg.kind()); }
inline void add(call& c, std::uint32_t n) { c.numbers.push_back(n); }
inline void add(call& c, std::int32_t n) { c.numbers.push_back(static_cast<std::uint32_t>(n)); }
inline void add(call& c, bool b) { c.flags.push_back(b); }
inline void add(call& c, const opf::abstract_property* v) {
    c.values.push_back(v ? std::optional<std::string>(v->as_string()) : std::nullopt);
}
inline void add(call& c, const opf::shared_value& v) { add(c, v.get()); }
inline void add(call& c, const std::unique_ptr<opf::abstract_property>& v) { add(c, v.get()); }
inline void add(call& c, const std::string& text) { c.values.push_back(text); }

template <class... Args>
call make_call(int kind, int hook_id, const Args&... args) {
    call c;
    c.kind = kind;
    c.hook_id = hook_id;
    (add(c, args), ...);
    c.suspended = opf::framework::instance().semantics_suspended();
    if (c.o() && (!current().reads_state || current().reads_state(c.o()))) c.state = c.o()->state();
    return c;
}

inline bool answer(const call& c) {
    journal& j = current();
    j.calls.push_back(c);
    return !j.decide || j.decide(c);
}

}  // namespace detail

template <class Interface, class... Args>
class hook final : public Interface {
public:
    explicit hook(int id) : id_(id) {}
    int id() const override { return id_; }
    bool do_it(Args... args) override { return detail::answer(detail::make_call(Interface::kind, id_, args...)); }

private:
    int id_;
};

// Kind 5 and 6 may change what they are given.
class post_get_hook final : public opf::post_prop_get_semantic {
public:
    explicit post_get_hook(int id) : id_(id) {}
    int id() const override { return id_; }
    bool do_it(opf::object* o, std::uint32_t id, std::unique_ptr<opf::abstract_property>& value) override {
        const call c = detail::make_call(kind, id_, o, id, value);
        if (current().supply) current().supply(c, value);
        return detail::answer(c);
    }
    // Every read but those of the scratch property (a property read with no
    // read hook taking part).
    bool reads(std::uint32_t id, bool) const override { return id != prop::scratch; }
    bool only_shapes(std::uint32_t id) const override { return current().only_shapes && current().only_shapes(id); }

private:
    int id_;
};

class post_get_as_string_hook final : public opf::post_prop_get_as_string_semantic {
public:
    explicit post_get_as_string_hook(int id) : id_(id) {}
    int id() const override { return id_; }
    bool do_it(opf::object* o, std::uint32_t id, std::string& text, opf::shared_value& value) override {
        const call c = detail::make_call(kind, id_, o, id, text, value);
        if (current().rewrite) current().rewrite(c, text);
        return detail::answer(c);
    }
    bool shows_missing_value(std::uint32_t id) const override {
        return current().shows_missing && current().shows_missing(id);
    }

private:
    int id_;
};

using opf::abstract_property;
using opf::object;
using opf::shared_value;
using u32 = std::uint32_t;
using i32 = std::int32_t;
using cprop = const abstract_property*;

// Kind 20 says which values before a mark it reads.
class post_mark_hook final : public opf::post_prop_set_not_inheritable_semantic {
public:
    explicit post_mark_hook(int id) : id_(id) {}
    int id() const override { return id_; }
    bool do_it(object* o, u32 property_id, const shared_value& value_before, bool mark, object* originator) override {
        return detail::answer(detail::make_call(kind, id_, o, property_id, value_before, mark, originator));
    }
    bool reads_value_before(u32 property_id) const override {
        return !current().reads_value_before || current().reads_value_before(property_id);
    }

private:
    int id_;
};

inline void add_all_kinds(opf::meta_object& m, int id) {
    using namespace opf;
    m.add_semantic(new hook<update_semantic, object*, subject*, const message&>(id));
    m.add_semantic(new hook<obj_create_semantic, object*>(id));
    m.add_semantic(new hook<obj_delete_semantic, object*>(id));
    m.add_semantic(new hook<obj_pre_delete_semantic, object*>(id));
    m.add_semantic(new hook<pre_prop_get_semantic, object*, u32>(id));
    m.add_semantic(new post_get_hook(id));
    m.add_semantic(new post_get_as_string_hook(id));
    m.add_semantic(new hook<pre_prop_set_semantic, object*, u32, cprop, object*>(id));
    m.add_semantic(new hook<post_prop_set_semantic, object*, u32, cprop, const shared_value&, object*, object*>(id));
    m.add_semantic(new hook<pre_prop_set_vecprop_semantic, object*, u32, cprop, u32, object*>(id));
    m.add_semantic(
        new hook<post_prop_set_vecprop_semantic, object*, u32, cprop, u32, const shared_value&, object*>(id));
    m.add_semantic(new hook<pre_prop_insert_vecprop_semantic, object*, u32, cprop, u32, object*>(id));
    m.add_semantic(new hook<post_prop_insert_vecprop_semantic, object*, u32, cprop, u32, object*>(id));
    m.add_semantic(new hook<pre_prop_change_vecprop_elem_order_semantic, object*, u32, u32, u32, object*>(id));
    m.add_semantic(new hook<post_prop_change_vecprop_elem_order_semantic, object*, u32, u32, u32, object*>(id));
    m.add_semantic(new hook<pre_prop_delete_semantic, object*, u32, object*>(id));
    m.add_semantic(new hook<post_prop_delete_semantic, object*, u32, const shared_value&, object*>(id));
    m.add_semantic(new hook<pre_prop_delete_vecprop_semantic, object*, u32, u32, object*>(id));
    m.add_semantic(new hook<post_prop_delete_vecprop_semantic, object*, u32, u32, const shared_value&, object*>(id));
    m.add_semantic(new hook<pre_prop_set_not_inheritable_semantic, object*, u32, bool, object*>(id));
    m.add_semantic(new post_mark_hook(id));
    m.add_semantic(new hook<pre_add_child_semantic, object*, object*>(id));
    m.add_semantic(new hook<post_add_child_semantic, object*, object*>(id));
    m.add_semantic(new hook<pre_remove_child_semantic, object*, object*>(id));
    m.add_semantic(new hook<post_remove_child_semantic, object*, object*>(id));
    m.add_semantic(new hook<pre_set_child_order_semantic, object*, object*, u32>(id));
    m.add_semantic(new hook<post_set_child_order_semantic, object*, object*, u32, u32>(id));
    m.add_semantic(new hook<pre_children_get_semantic, object*>(id));
    m.add_semantic(new hook<post_children_get_semantic, object*>(id));
    m.add_semantic(new hook<pre_add_inherits_from_semantic, object*, object*>(id));
    m.add_semantic(new hook<post_add_inherits_from_semantic, object*, object*>(id));
    m.add_semantic(new hook<pre_cancel_inherits_from_semantic, object*, object*>(id));
    m.add_semantic(new hook<post_cancel_inherits_from_semantic, object*, object*>(id));
    m.add_semantic(new hook<pre_replace_inherits_from_semantic, object*, object*, object*>(id));
    m.add_semantic(new hook<post_replace_inherits_from_semantic, object*, object*, object*>(id));
    m.add_semantic(new hook<pre_insert_inherits_from_semantic, object*, object*, u32>(id));
    m.add_semantic(new hook<post_insert_inherits_from_semantic, object*, object*, u32>(id));
    m.add_semantic(new hook<pre_set_inherits_from_order_semantic, object*, object*, u32>(id));
    m.add_semantic(new hook<post_set_inherits_from_order_semantic, object*, object*, u32, u32>(id));
    m.add_semantic(new hook<pre_set_owner_semantic, object*, object*>(id));
    m.add_semantic(new hook<post_set_owner_semantic, object*, object*, object*>(id));
}

// Registers the spies once per process, after the test meta model.
inline void install() {
    static const bool installed = [] {
        ensure_test_framework();
        opf::meta_model& mm = opf::framework::instance().meta_model();
        for (std::uint32_t type : {opf::meta_type::model, type::container, type::table, type::column})
            add_all_kinds(*mm.meta_object(type), all_kinds_id(type));
        for (std::uint32_t type : {opf::meta_type::generic_object, type::annotated, type::view}) {
            opf::meta_object& m = *mm.meta_object(type);
            m.add_semantic(new hook<opf::pre_prop_set_semantic, object*, u32, cprop, object*>(probe_id(type)));
            m.add_semantic(
                new hook<opf::post_prop_set_semantic, object*, u32, cprop, const shared_value&, object*, object*>(
                    probe_id(type)));
        }
        return true;
    }();
    (void)installed;
    current().reset();
}

// A fixture's first member, so that the spies are registered before the
// fixture's model makes its first object.
struct installed_first {
    installed_first() { install(); }
};

}  // namespace opf_test::spy

#include "tables/property_dependency.h"
#include "tables/rule_run_memo.h"

#include <algorithm>
#include <memory>

#include "nbx/object.h"

#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::NBXPropertyDependency {

bool rule::check(opf::object*, std::uint32_t, opf::object*) const { return true; }

void rule_table::add_rule(std::uint32_t trigger, std::unique_ptr<rule> r) {
    // After the rules of the same trigger already there.
    const auto at = std::upper_bound(triggers_.begin(), triggers_.end(), trigger);
    const auto place = at - triggers_.begin();
    triggers_.insert(at, trigger);
    rules_.insert(rules_.begin() + place, std::move(r));
    index_triggers();
}

void rule_table::index_triggers() {
    checked_if_marked_.clear();
    checked_if_unmarked_.clear();
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        const rule::check_reach reach = rules_[i]->check_acts_on();
        if (reach == rule::check_reach::nothing) continue;
        checked_if_marked_.push_back(static_cast<std::uint32_t>(i));
        if (reach == rule::check_reach::anything) checked_if_unmarked_.push_back(static_cast<std::uint32_t>(i));
    }
    // Up to the largest indexed trigger; the rest are searched.
    const auto beyond = std::lower_bound(triggers_.begin(), triggers_.end(), indexed_triggers);
    const std::size_t indexed_rules = static_cast<std::size_t>(beyond - triggers_.begin());
    first_rule_.clear();
    if (indexed_rules == 0) return;
    const std::size_t ids = std::size_t{triggers_[indexed_rules - 1]} + 1;
    first_rule_.assign(ids + 1, 0);
    std::size_t next = 0;
    for (std::size_t id = 0; id <= ids; ++id) {
        while (next < indexed_rules && triggers_[next] < id) ++next;
        first_rule_[id] = static_cast<std::uint32_t>(next);
    }
}

std::pair<std::size_t, std::size_t> rule_table::searched_range_of(std::uint32_t trigger) const {
    const auto [first, last] = std::equal_range(triggers_.begin(), triggers_.end(), trigger);
    return {static_cast<std::size_t>(first - triggers_.begin()), static_cast<std::size_t>(last - triggers_.begin())};
}

bool rule_table::run_rules(opf::object* o, std::uint32_t changed_property) const {
    const auto [first, last] = range_of(changed_property);
    if (first == last || o == nullptr || o->state() == opf::state_being_deleted) return true;
    const rule_run run;
    for (std::size_t i = first; i < last; ++i)
        if (!rules_[i]->apply(o, changed_property)) return false;
    return true;
}

namespace {

// The state a run of rules after a mark left: the object, its property and
// the model's change stamp when the run ended; once a rule announces the
// lift (liftingMark) with nothing changed since, how the property read then.
struct marked_run {
    const rule_table* table = nullptr;
    const opf::object* o = nullptr;
    const opf::model* m = nullptr;
    std::uint32_t trigger = 0;
    std::uint64_t stamp = 0;
    bool read = false;
    bool defined = false;
    std::shared_ptr<opf::abstract_property> value;
};

// The calling thread's last run, on the heap and made on its first mark: a
// plain thread-local word read at a fixed offset from the thread pointer
// (initial-exec), as the rules' memo reaches its state; the run as a
// thread-local object of its own (it holds a shared value) took a call into
// the loader and a guard on every mark.
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local marked_run* last_marked_run = nullptr;

struct marked_run_owner {
    std::unique_ptr<marked_run> run;
    ~marked_run_owner() { last_marked_run = nullptr; }
};

[[gnu::noinline]] marked_run& makeMarkedRun() {
    thread_local marked_run_owner owner;
    owner.run = std::make_unique<marked_run>();
    last_marked_run = owner.run.get();
    return *last_marked_run;
}

marked_run& lastMarkedRun() {
    marked_run* run = last_marked_run;
    return run != nullptr ? *run : makeMarkedRun();
}

bool same_value(const opf::abstract_property* a, const opf::abstract_property* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->equals(b);
}

}  // namespace

void liftingMark(opf::object* o, std::uint32_t property_id) {
    marked_run* kept = last_marked_run;
    if (kept == nullptr || kept->o != o || o == nullptr || kept->trigger != property_id || kept->read ||
        kept->m == nullptr)
        return;
    // The model as the run left it: the stamps are the same.
    if (o->model() != kept->m || kept->m->change_stamp() != kept->stamp) {
        *kept = marked_run{};
        return;
    }
    kept->value = o->get_property(property_id);
    kept->defined = opf::defines_property(o, property_id);
    // A read that changed the model read a state no lift can follow.
    if (kept->m->change_stamp() != kept->stamp) {
        *kept = marked_run{};
        return;
    }
    kept->read = true;
}

bool rule_table::apply_rules_after_mark(opf::object* o, std::uint32_t changed_property, bool mark) const {
    runMarkChanged(o, changed_property);
    const auto [first, last] = range_of(changed_property);
    if (first == last || o == nullptr || o->state() == opf::state_being_deleted) return true;
    opf::model* m = o->model();
    marked_run& kept = lastMarkedRun();
    if (!mark && kept.read && m != nullptr && kept.table == this && kept.o == o && kept.m == m &&
        kept.trigger == changed_property &&
        // Stamps come from one sequence for the whole process: the next one
        // is this lift's, so nothing else changed anywhere since the run.
        m->change_stamp() == kept.stamp + 1 && opf::defines_property(o, changed_property) == kept.defined) {
        const std::shared_ptr<opf::abstract_property> now = o->get_property(changed_property);
        if (same_value(now.get(), kept.value.get())) {
            kept = marked_run{};
            // The lift left the property reading as it did under the mark.
            runMarkTakenBack(o, changed_property);
            return true;
        }
    }
    kept = marked_run{};
    if (!apply_rules(o, changed_property)) return false;
    if (mark && m != nullptr) {
        kept.stamp = m->change_stamp();
        kept.table = this;
        kept.o = o;
        kept.m = m;
        kept.trigger = changed_property;
    }
    return true;
}

bool rule_table::check_rules(opf::object* o, opf::object* new_template) const {
    const std::vector<std::uint32_t>& asked =
        o->not_inheritable_properties().empty() ? checked_if_unmarked_ : checked_if_marked_;
    if (asked.empty()) return true;
    const rule_run run;
    for (const std::uint32_t i : asked)
        if (!rules_[i]->check(o, triggers_[i], new_template)) return false;
    return true;
}

std::vector<const rule*> rule_table::rules_of(std::uint32_t trigger) const {
    std::vector<const rule*> found;
    const auto [first, last] = range_of(trigger);
    for (std::size_t i = first; i < last; ++i) found.push_back(rules_[i].get());
    return found;
}

std::vector<std::uint32_t> rule_table::triggers() const {
    std::vector<std::uint32_t> found;
    for (const std::uint32_t trigger : triggers_)
        if (found.empty() || found.back() != trigger) found.push_back(trigger);
    return found;
}

namespace {

// Whether the object's type lets the property be inherited from a template.
bool canBeInherited(const opf::object* o, std::uint32_t property_id) {
    const opf::model* m = o->model();
    const opf::meta_model& mm =
        m != nullptr ? const_cast<opf::model*>(m)->meta_model() : opf::framework::instance().meta_model();
    return opf::property_can_be_inherited(o->type(), property_id, mm);
}

bool applies(decision_function condition, opf::object* o, std::uint32_t dependent) {
    return condition == nullptr || condition(o, dependent);
}

// opf::allow_property, announcing the lift it may make.
bool allowProperty(opf::object* o, std::uint32_t property_id, bool allow, bool lift) {
    if (allow && lift) liftingMark(o, property_id);
    return opf::allow_property(o, property_id, allow, lift);
}

// A lift of the mark, announced.
bool liftMark(opf::object* o, std::uint32_t property_id) {
    liftingMark(o, property_id);
    return o->set_not_inheritable(property_id, false);
}

}  // namespace

bool simple_dependency_rule::apply(opf::object* o, std::uint32_t) const {
    if (!applies(condition_, o, dependent_)) return true;
    const bool allowed = decide_(o, dependent_);
    // Whether the type lets the property be inherited matters only to lift
    // a block the property has; most rules find none.
    const bool lift = allowed && o->is_not_inheritable(dependent_) && canBeInherited(o, dependent_);
    return allowProperty(o, dependent_, allowed, lift);
}

bool simple_dependency_rule::check(opf::object* o, std::uint32_t trigger, opf::object* new_template) const {
    // A property blocked only because of the old template becomes inheritable
    // again when the new one allows it. Every rule is asked before a column
    // takes its template, and the column mostly has no mark yet: the mark is
    // looked at first (each question only reads).
    if (!o->is_not_inheritable(dependent_) || new_template == nullptr || !applies(condition_, o, dependent_) ||
        o->has_local_property(trigger) || !decide_(new_template, dependent_))
        return true;
    return liftMark(o, dependent_);
}

bool bool_prop_must_have_value_rule::apply(opf::object* o, std::uint32_t) const {
    if (!applies(condition_, o, dependent_)) return true;
    if (o->has_property(dependent_)) {
        const bool value = opf::value_of<bool>(*o, dependent_, required_);
        if (value != required_ && o->has_local_property(dependent_)) return false;
        return allowProperty(o, dependent_, value == required_, true);
    }
    return o->set_property(dependent_, opf::bool_property(required_));
}

bool bool_prop_must_have_value_rule::check(opf::object* o, std::uint32_t trigger, opf::object*) const {
    if (!applies(condition_, o, dependent_) || o->has_local_property(trigger) || !o->is_not_inheritable(dependent_))
        return true;
    if (o->has_property(trigger) && opf::value_of<bool>(*o, trigger, !required_) == required_)
        return liftMark(o, dependent_);
    return true;
}

bool delete_when_change_dependency_rule::apply(opf::object* o, std::uint32_t) const {
    return o->delete_property(dependent_);
}

bool mutually_exclusive_dependency_rule::apply(opf::object* o, std::uint32_t trigger) const {
    return allowProperty(o, dependent_, !o->has_local_property(trigger), true);
}

bool mutually_exclusive_bool_dependency_rule::apply(opf::object* o, std::uint32_t trigger) const {
    const bool blocked = o->has_local_property(trigger) && opf::value_of<bool>(*o, trigger, false);
    return allowProperty(o, dependent_, !blocked, true);
}

bool simple_singleton_dependency_rule::apply(opf::object* o, std::uint32_t) const {
    if (!applies(condition_, o, dependent_) || decide_(o, dependent_)) return true;
    opf::object* child = o->child_at(child_type_, 0);
    return child == nullptr || opf::framework::instance().delete_object(child);
}

namespace {

// The mark the rule is changing, as it decided it: the object, the trigger,
// the entry it judged by and the model's change stamp before the change.
// The hooks of the mark run the object's rules of the trigger again, this
// one among them: while the mark is the only change since (the stamp moved
// on once; stamps come from one sequence for the whole process, so nothing
// else changed anywhere) and the entry is still the one judged by, the
// answer is the mark just made. The mark is none of what the answer reads.
struct deciding_mark {
    const opf::object* o = nullptr;
    const opf::object* source = nullptr;
    const opf::model* m = nullptr;
    std::uint32_t trigger = 0;
    std::uint64_t stamp = 0;
};
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local constinit deciding_mark deciding;

// Undone once the mark and its hooks are through, whichever way.
class deciding_scope {
public:
    deciding_scope(const opf::object* o, std::uint32_t trigger, const opf::object* source) : saved_(deciding) {
        const opf::model* m = o->model();
        if (m == nullptr || m->in_rollback() || m->in_undo() || m->in_redo()) {
            deciding = deciding_mark{};
            return;
        }
        deciding = {o, source, m, trigger, m->change_stamp()};
    }
    ~deciding_scope() { deciding = saved_; }
    deciding_scope(const deciding_scope&) = delete;
    deciding_scope& operator=(const deciding_scope&) = delete;

private:
    deciding_mark saved_;
};

bool decidedJustNow(const opf::object* o, std::uint32_t trigger, const opf::object* source) {
    const deciding_mark& d = deciding;
    return d.o == o && o != nullptr && d.trigger == trigger && d.source == source && d.m == o->model() &&
           d.m->change_stamp() == d.stamp + 1;
}

}  // namespace

// The trigger itself may come only from a template: it is cut off from
// inheritance while the object's first inherits-from entry (or, before an
// inherits-from change, the new entry) may not pass it on, as a parent
// column may not pass its NOT NULL to a foreign-key column.
static bool setInheritableFrom(opf::object* o, std::uint32_t trigger, const opf::object* source) {
    const bool blocked = !NBXObject::propertyCanBeInherited(o, trigger, source);
    if (o->is_not_inheritable(trigger) == blocked) return true;
    const deciding_scope scope(o, trigger, source);
    return blocked ? o->set_not_inheritable(trigger, true) : liftMark(o, trigger);
}

bool prop_inheritable_from_domain_only::apply(opf::object* o, std::uint32_t trigger) const {
    const opf::object* first = o->inherits_from_at(0);
    if (decidedJustNow(o, trigger, first)) return true;
    return setInheritableFrom(o, trigger, first);
}

bool prop_inheritable_from_domain_only::check(opf::object* o, std::uint32_t trigger, opf::object* new_entry) const {
    return setInheritableFrom(o, trigger, new_entry);
}

}  // namespace nbx::NBXPropertyDependency

#pragma once
// Replaying a model's recorded changes into another model it is paired with:
// each change the user made after a given point of the changed model's
// history becomes one compare action on the counterparts of its objects in
// the other model, executed at once, so that the next change finds what the
// earlier ones made. Objects are paired through two id maps (kept by a Model
// Source) and, where they say nothing, through the compare's own matching.

#include <QString>
#include <cstdint>
#include <functional>

#include "model_sources/model_event_relay.h"
#include "opf/compare_rules.h"
#include "opf/message.h"

namespace opf {
class compare;
class model;
class object;
struct compare_action;
}  // namespace opf

namespace qm::wizards {

using shell::ModelSourceIdMap;

// Told by the compare of every object its merge inserts: the new object and
// the one it copies become a pair in both maps, so that a later change of
// the copied object finds its counterpart.
class nubixSingleton_object_inserted_rule final : public opf::object_inserted_rule {
public:
    // `appliedToKeyed` is keyed by the receiving model's ids, `changedKeyed`
    // by the changed model's; both must outlive the rule and its clones.
    nubixSingleton_object_inserted_rule(ModelSourceIdMap& appliedToKeyed, ModelSourceIdMap& changedKeyed)
        : appliedToKeyed_(appliedToKeyed), changedKeyed_(changedKeyed) {}
    void do_it(opf::object* inserted, opf::object* copied) override;
    opf::object_inserted_rule* clone() const override;

private:
    ModelSourceIdMap& appliedToKeyed_;
    ModelSourceIdMap& changedKeyed_;
};

class HistoryReplay {
public:
    // The compare pairs `appliedTo` (its left model) with `changed` (its right
    // model). `appliedToKeyed` maps appliedTo's ids to changed's,
    // `changedKeyed` the other way round; both grow with what is inserted.
    HistoryReplay(opf::compare& compare, opf::model& appliedTo, opf::model& changed, ModelSourceIdMap& appliedToKeyed,
                  ModelSourceIdMap& changedKeyed);

    struct Hooks {
        std::function<void(const QString&)> log;
        std::function<void()> step;             // after each message walked
        std::function<bool()> cancelRequested;  // asked before each message
    };
    // Walks changed's history from `fromIndex` to its end. Begins and ends of
    // transactions only set the indentation (three spaces a level); changes
    // made by hooks are skipped; a change whose objects have no counterpart
    // is logged and skipped. False when an action failed to execute (the walk
    // stops there); a cancel stops the walk with true.
    bool run(std::uint32_t fromIndex, const Hooks& hooks);

private:
    // The object of the changed model the message names, and its counterpart
    // in the model changes are applied to (null when it has none).
    struct Pair {
        opf::object* self = nullptr;
        opf::object* counterpart = nullptr;
    };
    Pair pairOf(opf::object* x) const;
    // The action the message asks for (`value` keeps its value alive); false
    // with `missing` set to the "corresponding objects" variant (1, 2 or 3)
    // when a counterpart lacks, with `missing` 0 when there is nothing to do.
    bool actionFor(const opf::message& message, opf::compare_action& action, opf::property_ptr_shared& value,
                   int& missing) const;
    bool execute(const opf::compare_action& action);

    opf::compare& compare_;
    opf::model& appliedTo_;
    opf::model& changed_;
    ModelSourceIdMap& appliedToKeyed_;
    ModelSourceIdMap& changedKeyed_;
};

}  // namespace qm::wizards

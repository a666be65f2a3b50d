#include "history_replay.h"

#include <string>
#include <vector>

#include "nbx/model_id_maps.h"
#include "opf/compare.h"
#include "opf/compare_action.h"
#include "opf/compare_impl.h"
#include "opf/delta.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::wizards {
namespace {

namespace kind = opf::message_kind;
namespace action_kind = opf::compare_action_kind;
using Pairs = nbx::NBXModelToModelCompare;

QString missingLine(int variant) {
    switch (variant) {
    case 2: return QStringLiteral("*****  Unable to find all corresponding objects 2 *****");
    case 3: return QStringLiteral("*****  Unable to find all corresponding objects 3 *****");
    default: return QStringLiteral("*****  Unable to find all corresponding objects *****");
    }
}

// The kinds of change a replay carries over; the others (rollbacks, child
// lists, observers, user-defined properties) follow from these or are not
// the model's content.
bool isReplayed(std::uint32_t k) {
    switch (k) {
    case kind::obj_create:
    case kind::obj_pre_delete:
    case kind::property_set:
    case kind::property_set_vec_prop:
    case kind::property_insert_vec_prop:
    case kind::property_delete:
    case kind::property_delete_vec_prop:
    case kind::element_position_vec_prop:
    case kind::child_order:
    case kind::owner_set:
    case kind::inherits_add:
    case kind::inherits_cancel:
    case kind::inherits_insert:
    case kind::inherits_from_order:
    case kind::inherits_replace: return true;
    default: return false;
    }
}

// The compare inserts objects alone while replaying (their values and
// children arrive as changes of their own); its mode is restored however the
// replay ends.
class IdMapModeScope {
public:
    explicit IdMapModeScope(opf::compare& compare) : compare_(compare), was_(compare.id_map_mode()) {
        compare_.set_id_map_mode(true);
    }
    ~IdMapModeScope() { compare_.set_id_map_mode(was_); }
    IdMapModeScope(const IdMapModeScope&) = delete;
    IdMapModeScope& operator=(const IdMapModeScope&) = delete;

private:
    opf::compare& compare_;
    bool was_;
};

}  // namespace

void nubixSingleton_object_inserted_rule::do_it(opf::object* inserted, opf::object* copied) {
    if (inserted == nullptr || copied == nullptr) return;
    Pairs::insert_pair(appliedToKeyed_, changedKeyed_, inserted->id(), copied->id());
}

opf::object_inserted_rule* nubixSingleton_object_inserted_rule::clone() const {
    return new nubixSingleton_object_inserted_rule(appliedToKeyed_, changedKeyed_);
}

HistoryReplay::HistoryReplay(opf::compare& compare, opf::model& appliedTo, opf::model& changed,
                             ModelSourceIdMap& appliedToKeyed, ModelSourceIdMap& changedKeyed)
    : compare_(compare),
      appliedTo_(appliedTo),
      changed_(changed),
      appliedToKeyed_(appliedToKeyed),
      changedKeyed_(changedKeyed) {}

HistoryReplay::Pair HistoryReplay::pairOf(opf::object* x) const {
    Pair pair;
    if (x == nullptr) return pair;
    std::vector<std::uint32_t> mapped;
    Pairs::find(changedKeyed_, x->id(), mapped);
    if (!mapped.empty()) {
        pair.self = changed_.find_object(x->id());
        if (mapped.front() != 0) pair.counterpart = appliedTo_.find_object(mapped.front());
    }
    if (pair.self == nullptr) pair.self = x;
    // The maps know only what was paired when the models were last in step.
    if (pair.counterpart == nullptr) pair.counterpart = compare_.counterpart(pair.self, false);
    return pair;
}

bool HistoryReplay::actionFor(const opf::message& message, opf::compare_action& action, opf::property_ptr_shared& value,
                              int& missing) const {
    missing = 0;
    const Pair object = pairOf(message.object());
    auto need = [&](bool found, int variant) {
        if (!found) missing = variant;
        return found;
    };
    switch (message.kind()) {
    case kind::obj_create: {
        const opf::obj_create_message* create = message.as_obj_create();
        const Pair owner = pairOf(create != nullptr ? create->owner() : nullptr);
        if (!need(owner.counterpart != nullptr, 1)) return false;
        action.kind = action_kind::insert;
        action.source = message.object();
        action.target = owner.counterpart;
        action.flag = true;
        return true;
    }
    case kind::obj_pre_delete:
        if (!need(object.counterpart != nullptr, 1)) return false;
        action.kind = action_kind::remove;
        action.target = object.counterpart;
        action.flag = true;
        return true;
    case kind::property_set: {
        const opf::property_set_message* set = message.as_property_set();
        if (set == nullptr || !need(object.counterpart != nullptr, 1)) return false;
        value = set->new_value();
        action.kind = action_kind::set_value;
        action.source = object.self;
        action.target = object.counterpart;
        action.property_id = set->property_id();
        action.value = value.get();
        return true;
    }
    case kind::property_set_vec_prop:
    case kind::property_insert_vec_prop:
    case kind::property_delete_vec_prop:
    case kind::element_position_vec_prop: {
        const opf::property_change_message* change = message.as_property_change();
        if (change == nullptr || !need(object.counterpart != nullptr, 1)) return false;
        action.kind = action_kind::set_value;
        action.source = object.self;
        action.target = object.counterpart;
        action.property_id = change->property_id();
        // Without a value the source's current value is copied: a vector
        // changed element by element arrives whole.
        action.value = nullptr;
        return true;
    }
    case kind::property_delete: {
        const opf::property_change_message* change = message.as_property_change();
        if (change == nullptr || !need(object.self != nullptr && object.counterpart != nullptr, 1)) return false;
        action.kind = action_kind::delete_value;
        action.source = object.self;
        action.target = object.counterpart;
        action.property_id = change->property_id();
        return true;
    }
    case kind::child_order: {
        const opf::child_order_message* order = message.as_child_order();
        if (order == nullptr || !need(object.counterpart != nullptr, 1)) return false;
        const Pair child = pairOf(order->child());
        if (!need(child.counterpart != nullptr, 2)) return false;
        // Only where the other side still has the child where this one had it.
        if (object.counterpart->child_position(child.counterpart) != order->old_position()) return false;
        action.kind = action_kind::reorder;
        action.source = object.self;
        action.target = object.counterpart;
        action.other = child.counterpart;
        action.position = order->new_position();
        return true;
    }
    case kind::owner_set: {
        const opf::owner_set_message* moved = message.as_owner_set();
        if (moved == nullptr || !need(object.counterpart != nullptr, 1)) return false;
        const Pair owner = pairOf(moved->new_owner());
        if (!need(owner.counterpart != nullptr, 2)) return false;
        action.kind = action_kind::move;
        action.source = object.self;
        action.target = object.counterpart;
        action.other = owner.counterpart;
        return true;
    }
    case kind::inherits_add:
    case kind::inherits_insert:
    case kind::inherits_from_order:
        if (!need(object.self != nullptr && object.counterpart != nullptr, 1)) return false;
        action.kind = action_kind::sync_inherits_from;
        action.source = object.self;
        action.target = object.counterpart;
        action.flag = true;
        return true;
    case kind::inherits_cancel: {
        const opf::inherits_cancel_message* cancel = message.as_inherits_cancel();
        if (cancel == nullptr || !need(object.counterpart != nullptr, 1)) return false;
        const Pair from = pairOf(cancel->inherits_from());
        if (!need(from.counterpart != nullptr, 2)) return false;
        action.kind = action_kind::cancel_inherits_from;
        action.source = object.self;
        action.target = object.counterpart;
        action.other = from.counterpart;
        return true;
    }
    case kind::inherits_replace: {
        const opf::inherits_replace_message* replace = message.as_inherits_replace();
        if (replace == nullptr || !need(object.counterpart != nullptr, 1)) return false;
        const Pair added = pairOf(replace->inherits_from());
        if (!need(added.counterpart != nullptr, 2)) return false;
        const Pair replaced = pairOf(replace->old_inherits_from());
        if (!need(replaced.counterpart != nullptr, 3)) return false;
        action.kind = action_kind::insert_inherits_from;
        action.source = object.self;
        action.target = object.counterpart;
        action.insert_object = added.counterpart;
        action.other = replaced.counterpart;
        return true;
    }
    default: return false;
    }
}

bool HistoryReplay::execute(const opf::compare_action& action) {
    // Each action in a transaction of its own inside the caller's, so that
    // its summary tells the compare exactly what it changed.
    opf::tran_begin_message* begin = appliedTo_.begin_transaction("Replay Change");
    if (begin == nullptr) return false;
    compare_.clear_actions();
    const bool executed = compare_.add_action(action) && compare_.execute_actions(true);
    if (!executed) {
        compare_.clear_actions();
        appliedTo_.rollback_transaction();
        return false;
    }
    const std::uint32_t id = begin->transaction_id();
    if (appliedTo_.end_transaction() == nullptr) return false;
    if (auto* engine = dynamic_cast<opf::compare_impl*>(&compare_)) {
        if (opf::delta* summary = appliedTo_.make_delta(appliedTo_.find_transaction(id))) {
            engine->process_transaction_summary(summary, true, false);
            opf::delete_delta(summary);
        }
        engine->reset();
    }
    return true;
}

bool HistoryReplay::run(std::uint32_t fromIndex, const Hooks& hooks) {
    compare_.set_object_inserted_rule(nubixSingleton_object_inserted_rule(appliedToKeyed_, changedKeyed_));
    const IdMapModeScope replaying(compare_);
    int level = -1;
    const std::uint32_t size = changed_.history_size();
    for (std::uint32_t at = fromIndex; at < size; ++at) {
        if (hooks.step) hooks.step();
        if (hooks.cancelRequested && hooks.cancelRequested()) break;
        const opf::message* message = changed_.history_message(at);
        if (message == nullptr) continue;
        QString line = level > 0 ? QString(3 * level, ' ') : QString();
        line += QString::fromStdString(message->describe());
        if (message->kind() == kind::tran_end) {
            --level;
            continue;
        }
        if (message->kind() == kind::tran_begin) {
            ++level;
            continue;
        }
        if (!message->user_created() || !isReplayed(message->kind())) continue;
        if (hooks.log) hooks.log(line);
        opf::compare_action action;
        opf::property_ptr_shared value;  // the action's value, alive while it executes
        int missing = 0;
        if (!actionFor(*message, action, value, missing)) {
            if (missing != 0 && hooks.log) hooks.log(missingLine(missing));
            continue;
        }
        if (!execute(action)) return false;
    }
    return true;
}

}  // namespace qm::wizards

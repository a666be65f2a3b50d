#include "model_sources/model_event_relay.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "nbx/model.h"
#include "opf/compare.h"
#include "opf/compare_action.h"
#include "opf/compare_nodes.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"

namespace qm::shell {
namespace {

using Pairs = nbx::NBXModelToModelCompare;

std::vector<std::uint32_t> relayPartnersOf(const ModelSourceIdMap& map, const opf::object* o) {
    std::vector<std::uint32_t> ids;
    if (o != nullptr) Pairs::find(map, o->id(), ids);
    return ids;
}

bool relayHolds(const std::vector<std::uint32_t>& ids, std::uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The proxy id an executed action is about: its target's, or for a
// deletion the id the deleted target had.
std::uint32_t relayedProxyId(const opf::compare_action& action) {
    if (action.kind == opf::compare_action_kind::remove) return action.deleted_id;
    return action.target != nullptr ? action.target->id() : 0;
}

// The action carried over to the source model: the same kind, with the
// source model's object as the side that receives it. False when the action
// is not carried over.
bool relayedAction(const opf::compare_action& done, opf::object* sourceObject, const opf::model& proxy,
                   opf::compare_action& relayed) {
    namespace kind = opf::compare_action_kind;
    relayed = opf::compare_action{};
    relayed.kind = done.kind;
    relayed.target = sourceObject;
    relayed.property_id = done.property_id;
    switch (done.kind) {
    case kind::set_value:
    case kind::copy_value:
        relayed.source = done.target;
        relayed.value = done.value;
        return true;
    case kind::delete_value: relayed.value = done.value; return true;
    case kind::insert:
        // The object the insert made in the proxy goes under the source model's counterpart of its owner.
        relayed.source = proxy.find_object(done.new_id);
        relayed.flag = true;
        return relayed.source != nullptr;
    case kind::remove:
        if (!done.flag) return false;
        relayed.flag = true;
        return true;
    case kind::synchronize:
        relayed.source = done.target;
        relayed.flag = false;
        return true;
    default: return false;
    }
}

// The source model is merging while the relay carries the actions over.
// The state is a value of the model: it is set inside the relay's own
// transaction, so that undo never finds the model merging and the user's
// undo list shows the merge alone.
class relay_merge_state {
public:
    explicit relay_merge_state(opf::model* source) : source_(source) {
        nbx::NBXModel::setModelState(source_, nbx::NBXModel::Merging);
    }
    ~relay_merge_state() { nbx::NBXModel::setModelState(source_, nbx::NBXModel::Normal); }
    relay_merge_state(const relay_merge_state&) = delete;
    relay_merge_state& operator=(const relay_merge_state&) = delete;

private:
    opf::model* source_;
};

}  // namespace

nubixXModelEventRelay::nubixXModelEventRelay(opf::model* proxy, opf::model* source)
    : proxyModel(proxy), sourceModel(source) {}

nubixXModelEventRelay::~nubixXModelEventRelay() {
    // The compare observes the proxy: it goes first.
    relayCompare.reset();
    if (proxyModel != nullptr && !opf::framework::instance().delete_object(proxyModel->as_object()))
        opf::framework::instance().log("The proxy model of a model-source compare refused to close");
}

bool nubixXModelEventRelay::notify(opf::subject&, const opf::message&) { return true; }

void nubixXModelEventRelay::recomputeIdMaps(const opf::object_node* node, ModelSourceIdMap& map,
                                            ModelSourceIdMap& reverseMap) {
    if (relayCompare) Pairs::commitCompareIDMaps(relayCompare->root_node(), proxyToSource, sourceToProxy);
    if (node != nullptr) recomputeChildIdMaps(node, map, reverseMap);
}

void nubixXModelEventRelay::recomputeChildIdMaps(const opf::object_node* node, ModelSourceIdMap& map,
                                                 ModelSourceIdMap& reverseMap) {
    for (const opf::object_node* child : Pairs::childNodes(node)) {
        const opf::object* left = child->left();
        const opf::object* proxy = child->right();
        const std::uint32_t leftId = left != nullptr ? left->id() : 0;
        const std::vector<std::uint32_t> throughProxy = relayPartnersOf(proxyToSource, proxy);
        const std::vector<std::uint32_t> mapped = relayPartnersOf(map, left);
        for (const std::uint32_t id : mapped)
            if (!relayHolds(throughProxy, id)) Pairs::remove_pair(map, reverseMap, leftId, id);
        for (const std::uint32_t id : throughProxy)
            if (!relayHolds(mapped, id) && !Pairs::is_pair(map, leftId, id))
                Pairs::insert_pair(map, reverseMap, leftId, id);
        // An object whose partner is gone is known to have none.
        if (proxy == nullptr && left != nullptr && !Pairs::is_pair(map, leftId, 0))
            Pairs::insert_pair(map, reverseMap, leftId, 0);
        recomputeChildIdMaps(child, map, reverseMap);
    }
}

void nubixXModelEventRelay_object_inserted_rule::do_it(opf::object* inserted, opf::object* source) {
    if (inserted == nullptr || source == nullptr) return;
    Pairs::insert_pair(relay_->proxyToSource, relay_->sourceToProxy, source->id(), inserted->id());
}

opf::object_inserted_rule* nubixXModelEventRelay_object_inserted_rule::clone() const {
    return new nubixXModelEventRelay_object_inserted_rule(relay_);
}

void nubixXModelEventRelay_executed_actions_rule::do_it(const std::vector<opf::compare_action>& actions) {
    // Only a merge into the proxy is carried on.
    if (actions.empty() || relay_->relayCompare == nullptr) return;
    const opf::object* first = actions.front().target;
    if (first == nullptr || first->model() != relay_->proxyModel) return;
    std::vector<opf::compare_action> relayed;
    for (const opf::compare_action& done : actions) {
        std::vector<std::uint32_t> partners;
        Pairs::find(relay_->proxyToSource, relayedProxyId(done), partners);
        // A proxy object that stands for several source objects, or for none, is not carried over.
        if (partners.size() != 1) continue;
        opf::object* sourceObject = relay_->sourceModel->find_object(partners.front());
        if (sourceObject == nullptr) continue;
        opf::compare_action action;
        if (relayedAction(done, sourceObject, *relay_->proxyModel, action)) relayed.push_back(action);
    }
    if (relayed.empty()) return;
    opf::compare& relay = *relay_->relayCompare;
    opf::transaction_object transaction(relay_->sourceModel, "Execute Compare Actions");
    bool executed = false;
    {
        const relay_merge_state merging(relay_->sourceModel);
        for (const opf::compare_action& action : relayed) (void)relay.add_action(action);
        executed = relay.execute_actions(true);
    }
    // A refused step leaves the source model as it was; the main merge stands.
    if (executed) (void)transaction.commit();
}

opf::executed_actions_rule* nubixXModelEventRelay_executed_actions_rule::clone() const {
    return new nubixXModelEventRelay_executed_actions_rule(relay_);
}

}  // namespace qm::shell

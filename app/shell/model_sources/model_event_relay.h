#pragma once
// Comparing a model with another model of a different database kind goes
// through a proxy: a snapshot of the other model converted to this model's
// kind. The relay owns that proxy and keeps it paired with the real other
// model (its source model) through two id maps and a compare of its own, so
// that what a merge changes in the proxy is carried on into the source model.

#include <memory>
#include <vector>

#include "nbx/model_id_maps.h"
#include "opf/compare_rules.h"
#include "opf/observer.h"

namespace opf {
class compare;
class model;
class object;
class object_node;
struct compare_action;
}  // namespace opf

namespace qm::shell {

using ModelSourceIdMap = nbx::NBXModelToModelCompare::IdMap;

class nubixXModelEventRelay : public opf::observer {
public:
    // Takes the proxy over; the source model stays its opener's.
    nubixXModelEventRelay(opf::model* proxy, opf::model* source);
    // Releases the compare, then closes the proxy.
    ~nubixXModelEventRelay() override;
    nubixXModelEventRelay(const nubixXModelEventRelay&) = delete;
    nubixXModelEventRelay& operator=(const nubixXModelEventRelay&) = delete;

    bool notify(opf::subject& sender, const opf::message& msg) override;

    // After a compare whose right side is the proxy (the node one of its
    // nodes): the maps between the left model and the source model take the
    // pairs of the node's sub-tree, seen through the proxy's own pairing.
    void recomputeIdMaps(const opf::object_node* node, ModelSourceIdMap& map, ModelSourceIdMap& reverseMap);

    ModelSourceIdMap proxyToSource;
    ModelSourceIdMap sourceToProxy;
    opf::model* proxyModel = nullptr;   // owned
    opf::model* sourceModel = nullptr;  // not owned
    // Between proxyModel (left) and sourceModel (right).
    std::shared_ptr<opf::compare> relayCompare;

private:
    void recomputeChildIdMaps(const opf::object_node* node, ModelSourceIdMap& map, ModelSourceIdMap& reverseMap);
};

// Told by the relay's compare when its merge inserts an object into the
// source model: the proxy object and its new counterpart become a pair.
class nubixXModelEventRelay_object_inserted_rule final : public opf::object_inserted_rule {
public:
    explicit nubixXModelEventRelay_object_inserted_rule(nubixXModelEventRelay* relay) : relay_(relay) {}
    void do_it(opf::object* inserted, opf::object* source) override;
    opf::object_inserted_rule* clone() const override;

private:
    nubixXModelEventRelay* relay_;  // not owned; must outlive the rule
};

// Told by the main compare what its merge executed: what it did to the
// proxy is done again to the source model through the relay's compare.
class nubixXModelEventRelay_executed_actions_rule final : public opf::executed_actions_rule {
public:
    explicit nubixXModelEventRelay_executed_actions_rule(nubixXModelEventRelay* relay) : relay_(relay) {}
    void do_it(const std::vector<opf::compare_action>& actions) override;
    opf::executed_actions_rule* clone() const override;

private:
    nubixXModelEventRelay* relay_;  // not owned; must outlive the rule
};

}  // namespace qm::shell

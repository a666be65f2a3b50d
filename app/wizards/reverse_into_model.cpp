#include "reverse_into_model.h"

#include <algorithm>
#include <memory>

#include "nbx/compare.h"
#include "opf/compare.h"
#include "opf/compare_action.h"
#include "opf/compare_nodes.h"
#include "opf/meta_types_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"

namespace qm::wizards {
namespace {

// What carries `from` (of the read) into the model: the whole object where
// the model has none, else each value that differs, then the same below it.
void collectActions(const opf::compare& engine, opf::object* from, std::vector<opf::compare_action>& actions) {
    opf::object* to = engine.counterpart(from, false);
    if (to == nullptr) {
        opf::object* owner = engine.counterpart(from->owner(), false);
        if (owner == nullptr) return;
        opf::compare_action insert;
        insert.kind = opf::compare_action_kind::insert;
        insert.source = from;
        insert.target = owner;
        actions.push_back(insert);
        return;
    }
    if (const opf::object_node* node = engine.find_node(to, from)) {
        std::vector<opf::property_node*> properties;
        node->property_nodes(properties);
        for (const opf::property_node* p : properties) {
            if (p->is_same()) continue;
            opf::compare_action copy;
            copy.kind = opf::compare_action_kind::copy_value;
            copy.source = from;
            copy.target = to;
            copy.property_id = p->property_id();
            actions.push_back(copy);
        }
    }
    for (opf::object* child : from->children()) collectActions(engine, child, actions);
}

}  // namespace

bool mergeReadIntoModel(opf::model* target, opf::model* read, const std::vector<std::uint32_t>& types) {
    if (target == nullptr || read == nullptr) return false;
    nbx::NBXCompare::Options options;
    options.compareWithDatabase = true;
    options.matchUsingOwners = true;
    options.normalizeSqlText = true;
    std::shared_ptr<opf::compare> engine =
        nbx::NBXCompare::createCompare(target, read, opf::meta_types_filter(), options);
    if (engine == nullptr) return false;
    std::vector<opf::compare_action> actions;
    for (opf::object* top : read->as_object()->children())
        if (std::find(types.begin(), types.end(), top->type()) != types.end())
            collectActions(*engine, top, actions);
    if (actions.empty()) return true;
    opf::transaction_object transaction(target, "Reverse Engineer");
    engine->clear_actions();
    bool queued = true;
    for (const opf::compare_action& a : actions) queued = engine->add_action(a) && queued;
    return queued && engine->execute_actions(true) && transaction.commit();
}

}  // namespace qm::wizards

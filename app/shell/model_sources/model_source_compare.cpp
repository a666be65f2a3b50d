#include "model_sources/model_source_compare.h"

#include <QMessageBox>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "host/modal_runner.h"
#include "nbx/domain_values.h"
#include "nbx/model.h"
#include "opf/compare.h"
#include "opf/message.h"
#include "opf/meta_filter.h"
#include "opf/meta_types_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::shell {
namespace {

using Pairs = nbx::NBXModelToModelCompare;

namespace source_value {
constexpr std::uint32_t source_model = 1252;
constexpr std::uint32_t prev_target_model = 1253;
constexpr std::uint32_t id_map = 1274;
constexpr std::uint32_t reverse_id_map = 1275;
constexpr std::uint32_t store_smart_compare_info = 1278;
constexpr std::uint32_t prev_source_model = 1281;
constexpr std::uint32_t last_target_trans = 1345;
constexpr std::uint32_t last_source_trans = 1346;
}  // namespace source_value

// The proxy takes the pairs the model source records between the two
// models: a (this model, other model) pair becomes a pair with each proxy
// object that stands for the other model's object.
void pairThroughProxy(const opf::object* modelSource, const nubixXModelEventRelay& relay, ModelSourceIdMap& idMap,
                      ModelSourceIdMap& reverseIdMap) {
    for (const auto& [otherId, ownId] : storedIdMap(modelSource, source_value::reverse_id_map)) {
        std::vector<std::uint32_t> proxyIds;
        Pairs::find(relay.sourceToProxy, otherId, proxyIds);
        for (const std::uint32_t proxyId : proxyIds)
            if (!Pairs::is_pair(idMap, ownId, proxyId)) Pairs::insert_pair(idMap, reverseIdMap, ownId, proxyId);
    }
}

bool makeProxy(opf::model* targetModel, opf::model* otherModel, const opf::object* modelSource,
               std::unique_ptr<nubixXModelEventRelay>& relayOut, ModelSourceIdMap& idMap,
               ModelSourceIdMap& reverseIdMap, bool option2, bool option1, bool option5,
               const opf::meta_types_filter& typesFilter) {
    opf::model* snapshot = nbx::NBXModel::createSnapshot(otherModel, true);
    if (snapshot == nullptr) return false;
    relayOut = std::make_unique<nubixXModelEventRelay>(snapshot, otherModel);
    nubixXModelEventRelay& relay = *relayOut;
    nbx::NBXModel::createInitialIdMaps(snapshot, otherModel, relay.proxyToSource, relay.sourceToProxy);
    const std::uint32_t targetKind = nbx::NBXModel::databaseType(targetModel);
    if (!nbx::NBXModel::convertModelAndIdMaps(snapshot, relay.proxyToSource, relay.sourceToProxy, targetKind,
                                              "Proxy Model"))
        return false;
    pairThroughProxy(modelSource, relay, idMap, reverseIdMap);

    nbx::NBXCompare::Options options;
    options.compareWithDatabase = false;
    options.matchUsingOwners = option1;
    options.caseSensitive = option2;
    options.normalizeSqlText = true;
    options.localPropertiesOnly = true;
    options.matchRelationsByContent = option5;
    relay.relayCompare = nbx::NBXCompare::createCompare(snapshot, otherModel, typesFilter, options, nullptr,
                                                        &relay.proxyToSource, &relay.sourceToProxy);
    if (!relay.relayCompare) return false;
    // Each side takes only what a model of its kind holds.
    relay.relayCompare->set_left_insert_filter(nbx::NBXModel::shouldBeInModelFilter(targetKind).release());
    relay.relayCompare->set_right_insert_filter(
        nbx::NBXModel::shouldBeInModelFilter(nbx::NBXModel::databaseType(otherModel)).release());
    relay.relayCompare->set_object_inserted_rule(nubixXModelEventRelay_object_inserted_rule(&relay));
    return true;
}

}  // namespace

ModelSourceIdMap storedIdMap(const opf::object* modelSource, std::uint32_t property) {
    if (modelSource == nullptr) return {};
    const nbx::NBXObjectIdMap* stored = modelSource->read_property(property).as<nbx::NBXObjectIdMap>();
    return stored != nullptr ? stored->idMap : ModelSourceIdMap{};
}

bool CreateProxyModel(opf::model* targetModel, opf::model* otherModel, const opf::object* modelSource,
                      std::unique_ptr<nubixXModelEventRelay>& relayOut, ModelSourceIdMap& idMap,
                      ModelSourceIdMap& reverseIdMap, bool option2, bool option1, bool option5,
                      const opf::meta_types_filter& typesFilter) {
    if (targetModel == nullptr || otherModel == nullptr) return false;
    try {
        if (nbx::NBXModel::databaseType(targetModel) == nbx::NBXModel::databaseType(otherModel)) {
            if (modelSource == nullptr) return true;
            if (modelSource->read_property(source_value::id_map))
                idMap = storedIdMap(modelSource, source_value::id_map);
            if (modelSource->read_property(source_value::reverse_id_map))
                reverseIdMap = storedIdMap(modelSource, source_value::reverse_id_map);
            return true;
        }
        return makeProxy(targetModel, otherModel, modelSource, relayOut, idMap, reverseIdMap, option2, option1, option5,
                         typesFilter);
    } catch (const std::runtime_error& e) {
        const QString text = QString::fromUtf8(e.what());
        showMessage(QMessageBox::Warning, text.isEmpty() ? QStringLiteral("Unknown exception") : text);
        return false;
    }
}

std::shared_ptr<opf::compare> CreateModelSourceCompare(opf::model* leftModel, opf::model* rightModel,
                                                       nubixXModelEventRelay* relay, ModelSourceIdMap& idMap,
                                                       ModelSourceIdMap& reverseIdMap, bool option2, bool option1,
                                                       bool option5, bool option4,
                                                       const opf::meta_types_filter& typesFilter, bool option0Off,
                                                       const nbx::NBXCompare::InstanceSelection* typeIdMap) {
    nbx::NBXCompare::Options options;
    options.compareWithDatabase = !option0Off;
    options.matchUsingOwners = option1;
    options.caseSensitive = option2;
    options.normalizeSqlText = true;
    options.localPropertiesOnly = option4;
    options.matchRelationsByContent = option5;
    std::shared_ptr<opf::compare> made = nbx::NBXCompare::createCompare(
        leftModel, rightModel, typesFilter, options, nullptr, &idMap, &reverseIdMap, typeIdMap,
        relay != nullptr ? &relay->proxyToSource : nullptr, relay != nullptr ? relay->relayCompare.get() : nullptr,
        relay != nullptr ? relay->sourceModel : nullptr);
    if (made && relay != nullptr) made->set_executed_actions_rule(nubixXModelEventRelay_executed_actions_rule(relay));
    return made;
}

bool SaveModelSourceCompareInfo(const opf::compare& compare, opf::object* modelSource, nubixXModelEventRelay* relay,
                                opf::model* otherModel, bool reversed) {
    if (modelSource == nullptr) return false;
    opf::model* owner = modelSource->model();
    const bool smart = opf::value_of<bool>(*modelSource, source_value::store_smart_compare_info, false);
    // The snapshots belong to the model source once stored; a failed save
    // closes them when these values go (after the transaction rolled back).
    const nbx::model_property ownSnapshot(
        nbx::NBXModelProp::owning(smart ? nbx::NBXModel::createSnapshot(owner, true) : nullptr));
    if (smart && ownSnapshot.value().model == nullptr) return false;
    ModelSourceIdMap forward = storedIdMap(modelSource, source_value::id_map);
    ModelSourceIdMap reverse = storedIdMap(modelSource, source_value::reverse_id_map);
    ModelSourceIdMap& first = reversed ? reverse : forward;
    ModelSourceIdMap& second = reversed ? forward : reverse;
    if (relay != nullptr)
        relay->recomputeIdMaps(compare.root_node(), first, second);
    else
        Pairs::commitCompareIDMaps(compare.root_node(), first, second);

    const nbx::model_property otherSnapshot(
        nbx::NBXModelProp::owning(smart ? nbx::NBXModel::createSnapshot(otherModel, true) : nullptr));
    if (smart && otherSnapshot.value().model == nullptr) return false;
    opf::transaction_object transaction(owner, "Save Model Source Compare Info");
    if (!modelSource->set_property(source_value::id_map, nbx::object_id_map_property(nbx::NBXObjectIdMap{forward})) ||
        !modelSource->set_property(source_value::reverse_id_map,
                                   nbx::object_id_map_property(nbx::NBXObjectIdMap{reverse})))
        return false;
    if (const opf::tran_begin_message* current = owner->current_transaction()) {
        const auto id = static_cast<std::int32_t>(current->transaction_id());
        if (!modelSource->set_property(source_value::last_source_trans, opf::long_property(id))) return false;
    }
    if (otherModel != nullptr) {
        if (const opf::tran_begin_message* last = otherModel->last_transaction()) {
            const auto id = static_cast<std::int32_t>(last->transaction_id());
            if (!modelSource->set_property(source_value::last_target_trans, opf::long_property(id))) return false;
        }
    }
    if (smart) {
        if (!modelSource->set_property(source_value::prev_target_model, otherSnapshot) ||
            !modelSource->set_property(source_value::prev_source_model, ownSnapshot))
            return false;
    } else {
        for (const std::uint32_t stored :
             {source_value::source_model, source_value::prev_target_model, source_value::prev_source_model})
            if (!modelSource->delete_property(stored)) return false;
    }
    return transaction.commit();
}

}  // namespace qm::shell

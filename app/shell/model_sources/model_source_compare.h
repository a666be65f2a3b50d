#pragma once
// The compare of a model with the model one of its model sources stands
// for: the maps that pair their objects, a proxy when the two are of
// different database kinds, the compare itself, and storing the pairing
// (and, for smart comparisons, snapshots of both models) in the model
// source after a merge.
//
// The compare options are the six flags of nbx::NBXCompare::Options, by
// their position: 0 compare with a database, 1 match using owners, 2 case
// sensitive, 3 normalise SQL text, 4 local properties only, 5 match
// relations by content.

#include <cstdint>
#include <memory>

#include "model_sources/model_event_relay.h"
#include "nbx/compare.h"

namespace opf {
class compare;
class meta_types_filter;
class model;
class object;
}  // namespace opf

namespace qm::shell {

// The pairs one of the model source's id maps holds ("ID Map", 1274, or
// "Reverse ID Map", 1275); empty for none.
ModelSourceIdMap storedIdMap(const opf::object* modelSource, std::uint32_t property);

// Prepares idMap and reverseIdMap for comparing targetModel with otherModel.
// Models of one database kind are compared directly: the maps are the model
// source's own (when one is given). Otherwise a relay with a proxy of
// otherModel converted to targetModel's kind is stored in relayOut, and the
// maps pair targetModel's objects with the proxy's. False on failure; a
// runtime error is shown in a warning box. A relay stored before a failure
// stays in relayOut.
bool CreateProxyModel(opf::model* targetModel, opf::model* otherModel, const opf::object* modelSource,
                      std::unique_ptr<nubixXModelEventRelay>& relayOut, ModelSourceIdMap& idMap,
                      ModelSourceIdMap& reverseIdMap, bool option2, bool option1, bool option5,
                      const opf::meta_types_filter& typesFilter);

// The compare of leftModel with rightModel (the relay's proxy when a relay
// is given: what its merge does to the proxy is then carried on into the
// relay's source model). The maps, the selection and the relay must outlive
// the compare. Null when the compare cannot be made.
std::shared_ptr<opf::compare> CreateModelSourceCompare(opf::model* leftModel, opf::model* rightModel,
                                                       nubixXModelEventRelay* relay, ModelSourceIdMap& idMap,
                                                       ModelSourceIdMap& reverseIdMap, bool option2, bool option1,
                                                       bool option5, bool option4,
                                                       const opf::meta_types_filter& typesFilter, bool option0Off,
                                                       const nbx::NBXCompare::InstanceSelection* typeIdMap);

// After a merge: stores the pairing the compare found in the model source
// ("ID Map", "Reverse ID Map"; turned round when `reversed`), the last
// transactions of both models, and with "Store Smart Model Compare Info"
// snapshots of both models, in one undoable transaction "Save Model Source
// Compare Info". Without smart information earlier snapshots are dropped.
// False, with nothing changed, when a snapshot cannot be made or the model
// source refuses a change.
bool SaveModelSourceCompareInfo(const opf::compare& compare, opf::object* modelSource, nubixXModelEventRelay* relay,
                                opf::model* otherModel, bool reversed);

}  // namespace qm::shell

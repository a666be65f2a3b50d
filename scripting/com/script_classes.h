#pragma once
// Makers of the script classes that other classes hand out, so that a class
// needs no more of another than this: each is defined beside its class.

#include <cstdint>
#include <vector>

#include "opf/guid.h"
#include "qm/automation/dispatch.h"
#include "tpx/object_reference.h"

namespace opf {
class meta_model;
}

namespace tpx {

// A TPXModel of the open model with that GUID (models/).
qm::automation::DispatchPtr newModelWrapper(const opf::guid& model);

// A TPXMetaModel over `metaModel`; Nothing for null (meta/).
qm::automation::DispatchPtr newMetaModelWrapper(opf::meta_model* metaModel);

// A new empty TPXPropertyValue of the framework datatype `datatypeCode`
// (values/): what CreatePropertyValue of the model wrapper and of the script
// framework answer.
qm::automation::DispatchPtr newEmptyPropertyValue(std::uint32_t datatypeCode);

// A TPXObjectCollection of wrappers of `items` in `model`, in that order,
// filled from `owner`'s children of `childType` (0: of every type; an owner
// of id 0: none, as the script framework's selections) (objects/).
qm::automation::DispatchPtr newObjectCollection(const std::vector<ObjectReference>& items, const opf::guid& model,
                                                const ObjectReference& owner, std::uint32_t childType);

}  // namespace tpx

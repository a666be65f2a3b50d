#pragma once
// TPXProperty ("TPX.QMProperty"): one property of one object or change with
// its id, its name and its value, as ITPXObject::Properties lists them; and
// TPXPropertyCollection ("TPX.QMPropertyCollection"), that list: the
// properties the object has a value of, its own or inherited (a meta default
// alone does not count), in the order of its meta type's properties.
//
// Both are read when made: later changes of the object do not show in them.

#include <cstdint>
#include <memory>
#include <string>

#include "com/collection.h"
#include "opf/guid.h"
#include "qm/automation/dispatch_object.h"
#include "tpx/object_reference.h"

namespace opf {
class abstract_property;
}

namespace tpx {

class TPXProperty final : public qm::automation::DispatchObject {
public:
    // The property `propertyId` of `owner` in the model `modelId`: empty when
    // the owner is none, the model is not open or the owner's meta type has
    // no such property.
    static qm::automation::Ref<TPXProperty> Create(const ObjectReference& owner, const opf::guid& modelId,
                                                   std::uint32_t propertyId);
    // What CreateObject("TPX.QMProperty") makes: a property without a value.
    static qm::automation::Ref<TPXProperty> CreateEmpty();

private:
    TPXProperty();
    static const qm::automation::ClassDescription& description();

    std::shared_ptr<opf::abstract_property> value_;
    std::string displayText_;
    std::uint32_t propertyId_ = 0;
    std::string name_;
    std::uint32_t datatype_ = 0;
    ObjectReference owner_{std::uint32_t{0}};
    opf::guid modelId_{};
};

class TPXPropertyCollection final : public qm::automation::DispatchObject, public CollectionItems {
public:
    // The properties of `owner` in the model `modelId`; empty when the owner
    // is none or the model is not open.
    static qm::automation::Ref<TPXPropertyCollection> Create(const ObjectReference& owner, const opf::guid& modelId);

private:
    TPXPropertyCollection();
    static const qm::automation::ClassDescription& description();

    ObjectReference owner_{std::uint32_t{0}};
    opf::guid modelId_{};
};

}  // namespace tpx

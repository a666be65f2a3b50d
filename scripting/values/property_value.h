#pragma once
// TPXPropertyValue ("TPX.QMPropertyValue"): one typed property value as a
// script holds it, converted to and from the script's text, numbers,
// booleans, objects and lists. It is what an object wrapper's Property and
// its kin answer and what SetProperty takes.
//
// A value read from an object keeps that object (or change) and its model,
// so that a reference value finds its object again, and the text the object
// presented, which AsString answers (a translated enumeration reads as its
// text, not its number). A value may be null: what CreateObject makes holds
// nothing until the engine gives it a value.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "opf/guid.h"
#include "qm/automation/dispatch_object.h"
#include "qm/automation/recycled_memory.h"
#include "tpx/object_reference.h"

namespace opf {
class abstract_property;
class model;
}  // namespace opf

namespace tpx {

// Its memory is recycled: a template makes and drops one per property it reads.
class TPXPropertyValue final : public qm::automation::DispatchObject, public qm::automation::RecycledMemory {
public:
    // A value read from `owner` of the model `modelId` (an id of 0: from
    // nothing); the wrapper shares `value`, which may be null. A given
    // `displayText` is what AsString answers.
    static qm::automation::Ref<TPXPropertyValue> Create(const ObjectReference& owner, const opf::guid& modelId,
                                                        std::shared_ptr<opf::abstract_property> value,
                                                        std::optional<std::string> displayText = std::nullopt);
    // The same with the text the object presented for the value, taken
    // rather than copied: a template reads one per property it asks.
    static qm::automation::Ref<TPXPropertyValue> CreateRead(const ObjectReference& owner, const opf::guid& modelId,
                                                            std::shared_ptr<opf::abstract_property> value,
                                                            std::string&& displayText);
    // What CreateObject("TPX.QMPropertyValue") makes: a null value.
    static qm::automation::Ref<TPXPropertyValue> CreateNull();

    // `value` holds a value wrapper: that wrapper; null for Nothing, for
    // anything else and for objects of other classes.
    static TPXPropertyValue* fromVariant(const qm::automation::Variant& value);

    const std::shared_ptr<opf::abstract_property>& value() const noexcept { return value_; }
    const ObjectReference& owner() const noexcept { return owner_; }
    const opf::guid& modelId() const noexcept { return modelId_; }
    // The framework's datatype code of the value; 0 for a null value.
    std::uint32_t datatypeCode() const;

private:
    TPXPropertyValue();
    static const qm::automation::ClassDescription& description();
    // The open model the value belongs to; null when none is open.
    opf::model* openModel() const;
    // A wrapper of the object a reference value names: the live object, or
    // the deletion record the summary of the change it was read from keeps;
    // null otherwise.
    qm::automation::DispatchPtr referencedObject() const;

    std::shared_ptr<opf::abstract_property> value_;
    std::string displayText_;
    bool displayTextGiven_ = false;
    ObjectReference owner_{std::uint32_t{0}};
    opf::guid modelId_{};
};

}  // namespace tpx

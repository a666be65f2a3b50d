#include "child_order/child_order_items.h"

#include "com/class_registration.h"
#include "meta/guarded_member.h"
#include "objects/object_wrapper.h"
#include "opf/delta.h"

namespace tpx {

using qm::automation::Arguments;
using qm::automation::Arity;
using qm::automation::ClassBuilder;
using qm::automation::ClassDescription;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;

namespace {

const ClassDescription& childOrderItemDescription() {
    using Self = TPXChildOrderItem;
    static const ClassDescription members =
        ClassBuilder<Self>("ChildOrderItem")
            .methodWithStatus("Child", Arity(0),
                              guardedMember<Self>(Variant::nothing(),
                                                  [](Self& self, Arguments, Variant& result) {
                                                      const opf::position_change* record = self.record();
                                                      if (record == nullptr || record->object == nullptr)
                                                          return S_FALSE;
                                                      result =
                                                          Variant::ofObject(TPXObject::CreateForObject(record->object));
                                                      return S_OK;
                                                  }))
            .methodWithStatus("NewPosition", Arity(0),
                              guardedMember<Self>(Variant::ofLong(0),
                                                  [](Self& self, Arguments, Variant& result) {
                                                      const opf::position_change* record = self.record();
                                                      if (record == nullptr) return S_FALSE;
                                                      result = Variant::ofLong(record->final_position);
                                                      return S_OK;
                                                  }))
            .methodWithStatus("OldPosition", Arity(0),
                              guardedMember<Self>(Variant::ofLong(0),
                                                  [](Self& self, Arguments, Variant& result) {
                                                      const opf::position_change* record = self.record();
                                                      if (record == nullptr) return S_FALSE;
                                                      result = Variant::ofLong(record->original_position);
                                                      return S_OK;
                                                  }))
            .build();
    return members;
}

const ClassDescription& childOrderItemCollectionDescription() {
    static const ClassDescription members =
        addCollectionMembers(ClassBuilder<TPXChildOrderItemCollection>("ChildOrderItemCollection")).build();
    return members;
}

// Scripts may make them; made so, they hold nothing.
const ScriptClassRegistration childOrderItemRegistration("ChildOrderItem", [] {
    return qm::automation::DispatchPtr(qm::automation::makeDispatch<TPXChildOrderItem>());
});
const ScriptClassRegistration childOrderItemCollectionRegistration("ChildOrderItemCollection", [] {
    return qm::automation::DispatchPtr(qm::automation::makeDispatch<TPXChildOrderItemCollection>());
});

}  // namespace

TPXChildOrderItem::TPXChildOrderItem() : DispatchObject(childOrderItemDescription()) {}
TPXChildOrderItem::TPXChildOrderItem(const opf::position_change* record)
    : DispatchObject(childOrderItemDescription()), record_(record) {}

TPXChildOrderItemCollection::TPXChildOrderItemCollection() : DispatchObject(childOrderItemCollectionDescription()) {}

qm::automation::Ref<TPXChildOrderItemCollection> TPXChildOrderItemCollection::ofChange(
    const opf::delta_detail& change) {
    auto collection = qm::automation::makeDispatch<TPXChildOrderItemCollection>();
    const auto* modified = dynamic_cast<const opf::detail_modified*>(&change);
    if (modified == nullptr) return collection;
    for (const opf::position_change* record : modified->child_order_changes()) {
        if (record != nullptr) collection->add(qm::automation::makeDispatch<TPXChildOrderItem>(record));
    }
    return collection;
}

}  // namespace tpx

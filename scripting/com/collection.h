#pragma once
// What every collection of the script object model shares: a snapshot of
// items filled once by whoever hands the collection out (later changes of
// the model do not show in it), read by `Item` (the default member, id 0,
// counting from 1), `Count` (id 1) and `For Each`.
//
//   static const ClassDescription members =
//       addCollectionMembers(ClassBuilder<TPXObjectCollection>("QMObjectCollection"))
//           .method("HasProperty", ...)   // a collection's own members take ids 2, ...
//           .build();
//
// The collection class derives from CollectionItems (beside its dispatch
// base) and fills it with add() while it is made.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "qm/automation/conversions.h"
#include "qm/automation/dispatch_object.h"
#include "qm/automation/script_error.h"
#include "qm/automation/variant.h"

namespace tpx {

class CollectionItems {
public:
    void add(qm::automation::DispatchPtr item) { items_.push_back(std::move(item)); }
    // Room for `count` items, for a fill that knows how many come.
    void reserve(std::size_t count) { items_.reserve(count); }
    std::int32_t count() const noexcept { return static_cast<std::int32_t>(items_.size()); }
    // The item at `index`, counting from 1; null outside 1..count().
    qm::automation::DispatchPtr at(std::int32_t index) const;
    const std::vector<qm::automation::DispatchPtr>& items() const noexcept { return items_; }
    // A For Each cursor that holds its own references to the items.
    std::unique_ptr<qm::automation::Enumerator> enumerator() const;

private:
    std::vector<qm::automation::DispatchPtr> items_;
};

// Adds Item, Count and For Each to a collection class T deriving from
// CollectionItems. Item with an index outside 1..Count is error 9,
// "Subscript out of range".
template <class T>
qm::automation::ClassBuilder<T>& addCollectionMembers(qm::automation::ClassBuilder<T>& builder) {
    using qm::automation::Arguments;
    using qm::automation::Variant;
    return builder
        .defaultOnlyProperty(
            "Item",
            [](T& self, Arguments arguments, Variant& result) {
                qm::automation::DispatchPtr item = self.CollectionItems::at(qm::automation::toLong(arguments[0]));
                if (!item) throw qm::automation::ScriptError(qm::automation::RuntimeError::SubscriptOutOfRange);
                result = Variant::ofObject(std::move(item));
                return qm::automation::S_OK;
            },
            qm::automation::Arity(1))
        .property("Count", [](T& self, Arguments) { return Variant::ofLong(self.CollectionItems::count()); })
        .enumerable([](T& self) { return self.CollectionItems::enumerator(); });
}

template <class T>
qm::automation::ClassBuilder<T> addCollectionMembers(qm::automation::ClassBuilder<T>&& builder) {
    addCollectionMembers(builder);
    return std::move(builder);
}

}  // namespace tpx

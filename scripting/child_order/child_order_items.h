#pragma once
// Child-order items: which children of a modified object changed their
// position among their same-type siblings in the span of history an alter
// script works from (some databases must recreate a table whose columns
// moved). ITPXObject::ModifiedChildrenPosition answers a
// TPXChildOrderItemCollection of one TPXChildOrderItem per moved child.
//
// Both point into the change they were made from and are valid only while
// its transaction summary lives (the run of one alter script).

#include "com/collection.h"
#include "qm/automation/dispatch_object.h"

namespace opf {
class delta_detail;
struct position_change;
}  // namespace opf

namespace tpx {

class TPXChildOrderItem final : public qm::automation::DispatchObject {
public:
    TPXChildOrderItem();
    explicit TPXChildOrderItem(const opf::position_change* record);
    // Null for an item a script made.
    const opf::position_change* record() const noexcept { return record_; }

private:
    const opf::position_change* record_ = nullptr;
};

class TPXChildOrderItemCollection final : public qm::automation::DispatchObject, public CollectionItems {
public:
    TPXChildOrderItemCollection();
    // One item per recorded move of a child of the modified `change`, in the
    // change's order; empty for a change of another kind.
    static qm::automation::Ref<TPXChildOrderItemCollection> ofChange(const opf::delta_detail& change);
};

}  // namespace tpx

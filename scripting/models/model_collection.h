#pragma once
// TPXModelCollection: the models open when it was made, in the framework's
// order, one model wrapper each; a snapshot like every collection.

#include "com/collection.h"
#include "qm/automation/dispatch_object.h"

namespace tpx {

class TPXModelCollection final : public qm::automation::DispatchObject, public CollectionItems {
public:
    // The models open now.
    static qm::automation::Ref<TPXModelCollection> OfOpenModels();

private:
    TPXModelCollection();
};

}  // namespace tpx

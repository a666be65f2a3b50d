#pragma once
// TPXScriptFramework ("TPX.ScriptFramework"): the model-level operations a
// stand-alone script or an outside program needs: start the meta model,
// create, load, save and close models, create and delete objects inside a
// transaction, find the open models, and ask the program that hosts the
// library for its current model and selections.
//
// Saving goes through the domain's atomic save, so a failed save never
// leaves a damaged file. What would ask or tell the user goes to the
// domain's message-box handler.

#include "qm/automation/dispatch_object.h"

namespace tpx {

class TPXScriptFramework final : public qm::automation::DispatchObject {
public:
    static qm::automation::Ref<TPXScriptFramework> Create();

private:
    TPXScriptFramework();
};

}  // namespace tpx

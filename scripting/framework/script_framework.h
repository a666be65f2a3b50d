#pragma once
// TPXScriptFramework ("TPX.ScriptFramework"): the model-level operations a
// stand-alone script or an outside program needs: start the meta model,
// create, load, save and close models, create and delete objects inside a
// transaction, find the open models, and ask the program that hosts the
// library for its current model and selections.
//
// Saving goes through the domain's atomic save, so a failed save never
// leaves a damaged file. Script files are read only from inside the user's
// scripts folder. What would ask or tell the user goes to the
// domain's message-box handler.

#include <memory>
#include <string>

#include "qm/automation/dispatch_object.h"

namespace tpx {

class TPXScriptEvaluator;

class TPXScriptFramework final : public qm::automation::DispatchObject {
public:
    static qm::automation::Ref<TPXScriptFramework> Create();
    ~TPXScriptFramework() override;

    // Evaluate: runs the script at `path` (of the host's current model's
    // script library, else the file of that path in the user's scripts
    // folder) in this object's own evaluator and answers what it wrote;
    // false when there is no text or no open model to run it for.
    bool Evaluate(const std::string& path, std::string& written);

private:
    TPXScriptFramework();

    // Each framework object runs its scripts in a script host of its own.
    std::unique_ptr<TPXScriptEvaluator> evaluator_;
};

}  // namespace tpx

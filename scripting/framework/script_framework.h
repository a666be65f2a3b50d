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

#include <cstdint>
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

    // A value a C host hands the framework object to keep; nothing in the
    // engine reads it.
    void setHostCallback(std::uintptr_t value) noexcept { hostCallback_ = value; }
    std::uintptr_t hostCallback() const noexcept { return hostCallback_; }

private:
    TPXScriptFramework();

    // Each framework object runs its scripts in a script host of its own.
    std::unique_ptr<TPXScriptEvaluator> evaluator_;
    std::uintptr_t hostCallback_ = 0;
};

}  // namespace tpx

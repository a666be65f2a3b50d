#pragma once
// TPX.ScriptContext, what every script creates first: its view of the
// evaluation that runs it (the object under evaluation, the generation
// options, the model subset and selection, the texts its caller handed
// over) and the documents it writes its output to (TPX.ScriptDocument).
//
// A script context belongs to the evaluation that was running when the
// script created it. A script that keeps one past that evaluation finds it
// empty-handed: every member then answers S_FALSE with an empty value.

#include <cstdint>

#include "qm/automation/dispatch_object.h"

namespace tpx {

class TPXClientContext;

class TPXScriptContext final : public qm::automation::DispatchObject {
public:
    // Bound to the evaluation in progress (to none outside one).
    static qm::automation::Ref<TPXScriptContext> CreateForCurrentRun();

    // The client context of its evaluation; null when there was none or it
    // has ended.
    TPXClientContext* context() const;

private:
    TPXScriptContext();

    TPXClientContext* context_ = nullptr;
    std::uint64_t serial_ = 0;
};

// TPX.ScriptDocument: Write and WriteLine append to the output of its script
// context's evaluation; one made by CreateObject writes nothing.
class TPXScriptDocument final : public qm::automation::DispatchObject {
public:
    static qm::automation::Ref<TPXScriptDocument> Create(qm::automation::Ref<TPXScriptContext> scriptContext);

    TPXClientContext* context() const { return scriptContext_ ? scriptContext_->context() : nullptr; }

private:
    explicit TPXScriptDocument(qm::automation::Ref<TPXScriptContext> scriptContext);

    qm::automation::Ref<TPXScriptContext> scriptContext_;
};

}  // namespace tpx

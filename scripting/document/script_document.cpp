#include <string>

#include "com/class_registration.h"
#include "document/script_context.h"
#include "qm/automation/conversions.h"
#include "qm/automation/script_error.h"
#include "tpx/client_context.h"

namespace tpx {
namespace {

using qm::automation::Arguments;
using qm::automation::HResult;
using qm::automation::Ref;
using qm::automation::Variant;

// Appends the text of `value`, with `lineEnd` after it, to the document's output.
HResult writeToDocument(const TPXScriptDocument& document, const Variant& value, const char* lineEnd) {
    TPXClientContext* context = document.context();
    if (context == nullptr) return qm::automation::S_FALSE;
    std::string text = qm::automation::toString(value);
    // The output is a C text: a NUL would silently end the script there and
    // leave what follows unwritten, a literal perhaps unclosed.
    if (text.find('\0') != std::string::npos)
        throw qm::automation::ScriptError(static_cast<std::int32_t>(qm::automation::RuntimeError::InvalidProcedureCall),
                                          "the text written holds a NUL character", "Quillmarsh");
    text += lineEnd;
    context->AppendOutputValue(text.c_str());
    return qm::automation::S_OK;
}

const qm::automation::ClassDescription& scriptDocumentDescription() {
    static const qm::automation::ClassDescription members =
        qm::automation::ClassBuilder<TPXScriptDocument>("ScriptDocument")
            .methodWithStatus("Write", qm::automation::Arity(1),
                              [](TPXScriptDocument& self, Arguments arguments, Variant&) {
                                  return writeToDocument(self, arguments[0], "");
                              })
            .methodWithStatus("WriteLine", qm::automation::Arity(1),
                              [](TPXScriptDocument& self, Arguments arguments, Variant&) {
                                  return writeToDocument(self, arguments[0], "\r\n");
                              })
            .build();
    return members;
}

// Made by a script, a document has no script context and writes nothing.
const ScriptClassRegistration scriptDocumentRegistration("ScriptDocument", [] {
    return qm::automation::DispatchPtr(TPXScriptDocument::Create(nullptr));
});

}  // namespace

TPXScriptDocument::TPXScriptDocument(Ref<TPXScriptContext> scriptContext)
    : DispatchObject(scriptDocumentDescription()), scriptContext_(std::move(scriptContext)) {}

Ref<TPXScriptDocument> TPXScriptDocument::Create(Ref<TPXScriptContext> scriptContext) {
    return Ref<TPXScriptDocument>(new TPXScriptDocument(std::move(scriptContext)));
}

}  // namespace tpx

#include "qm/automation/invoke.h"

#include <utility>
#include <vector>

#include "qm/automation/variant_array.h"

namespace qm::automation {
namespace {

// Walks a snapshot of an array's elements (sharing its storage until the
// script writes to the array).
class ArrayEnumerator final : public Enumerator {
public:
    explicit ArrayEnumerator(Variant array) : array_(std::move(array)) {}
    bool next(Variant& item) override {
        const auto elements = array_.array().elements();
        if (position_ >= elements.size()) return false;
        item = elements[position_++];
        return true;
    }
    void reset() override { position_ = 0; }

private:
    Variant array_;
    std::size_t position_ = 0;
};

}  // namespace

ScriptError errorFromFailure(HResult result, const ErrorInfo& error) {
    switch (result) {
    case DISP_E_EXCEPTION:
        if (error.number == 0) return ScriptError(RuntimeError::AutomationError);
        return ScriptError(error.number, error.description,
                           error.source.empty() ? std::string(kRuntimeErrorSource) : error.source);
    case DISP_E_MEMBERNOTFOUND:
    case DISP_E_UNKNOWNNAME: return ScriptError(RuntimeError::ObjectDoesNotSupportMember);
    case DISP_E_BADPARAMCOUNT: return ScriptError(RuntimeError::WrongArgumentCount);
    case DISP_E_TYPEMISMATCH: return ScriptError(RuntimeError::TypeMismatch);
    case DISP_E_PARAMNOTFOUND: return ScriptError(RuntimeError::ArgumentNotOptional);
    case E_NOTIMPL: return ScriptError(RuntimeError::ObjectDoesNotSupportAction);
    case E_INVALIDARG: return ScriptError(RuntimeError::InvalidProcedureCall);
    case E_OUTOFMEMORY: return ScriptError(RuntimeError::OutOfMemory);
    case CLASS_E_CLASSNOTAVAILABLE: return ScriptError(RuntimeError::CannotCreateObject);
    default: return ScriptError(result, std::string(errorDescription(RuntimeError::AutomationError)));
    }
}

DispId memberIdOf(const Dispatch& object, std::string_view name) {
    DispId id = kDispIdUnknown;
    if (failed(object.memberId(name, id))) throw ScriptError(RuntimeError::ObjectDoesNotSupportMember);
    return id;
}

Variant invokeMember(Dispatch& object, DispId id, InvokeFlags flags, Arguments arguments) {
    Variant result;
    ErrorInfo error;
    const HResult outcome = object.invoke(id, flags, arguments, result, error);
    if (failed(outcome)) throw errorFromFailure(outcome, error);
    return result;
}

Variant getProperty(Dispatch& object, std::string_view name, Arguments indices) {
    return invokeMember(object, memberIdOf(object, name), kInvokeValue, indices);
}

void putProperty(Dispatch& object, std::string_view name, const Variant& value) {
    invokeMember(object, memberIdOf(object, name), InvokeFlags::PropertyPut, Arguments(&value, 1));
}

void putPropertyRef(Dispatch& object, std::string_view name, const Variant& value) {
    invokeMember(object, memberIdOf(object, name), InvokeFlags::PropertyPutRef, Arguments(&value, 1));
}

Variant callMethod(Dispatch& object, std::string_view name, Arguments arguments) {
    return invokeMember(object, memberIdOf(object, name), InvokeFlags::Method, arguments);
}

void raiseNotAnObject(const Variant& value) {
    if (value.type() != VarType::Object) throw ScriptError(RuntimeError::ObjectRequired);
    throw ScriptError(RuntimeError::ObjectVariableNotSet);
}

std::unique_ptr<Enumerator> enumerateForEach(const Variant& value) {
    const Variant& v = value.deref();
    if (v.type() == VarType::Array) return std::make_unique<ArrayEnumerator>(v);
    if (v.type() == VarType::Object) {
        const DispatchPtr& object = v.object();
        if (!object) throw ScriptError(RuntimeError::ObjectVariableNotSet);
        if (auto enumerator = object->enumerate()) return enumerator;
    }
    throw ScriptError(RuntimeError::ObjectNotACollection);
}

}  // namespace qm::automation

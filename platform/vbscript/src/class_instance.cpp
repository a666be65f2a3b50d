#include "class_instance.h"

#include <new>

namespace qm::vbscript::detail {

using automation::DispId;
using automation::HResult;
using automation::InvokeFlags;
using automation::RuntimeError;

std::int32_t memberIndexOf(const ClassInfo& info, DispId id) noexcept {
    if (id == automation::kDispIdValue) return info.defaultMember;
    if (id < 1 || static_cast<std::size_t>(id) > info.members.size()) return -1;
    return id - 1;
}

ClassInstance::ClassInstance(const ClassInfo& info, std::shared_ptr<ProgramUnit> unit, std::shared_ptr<EngineLife> life)
    : info_(&info),
      unit_(std::move(unit)),
      life_(std::move(life)),
      epoch_(life_->epoch),
      memory_(sizeof(ClassInstance) + info.fields.size() * sizeof(Variant)) {
    fields_.resize(info.fields.size());
}

Interpreter* ClassInstance::runner() const noexcept { return life_->epoch == epoch_ ? life_->interpreter : nullptr; }

void ClassInstance::lastReferenceGone() const noexcept {
    Interpreter* interpreter = runner();
    if (terminating_ || info_->terminate == nullptr || interpreter == nullptr) {
        delete this;
        return;
    }
    // The interpreter's queue holds the object until its terminator has run;
    // when that reference goes, terminating_ lets the object go for good.
    auto* self = const_cast<ClassInstance*>(this);
    self->terminating_ = true;
    try {
        interpreter->terminateLater(DispatchPtr(self));
    } catch (...) {  // NOLINT: a release cannot fail; the terminator's own errors are handled inside
    }
}

HResult ClassInstance::memberId(std::string_view name, DispId& id) const {
    const auto found = info_->memberByName.find(name);
    if (found == info_->memberByName.end() ||
        info_->members[static_cast<std::size_t>(found->second)].visibility != Visibility::Public) {
        id = automation::kDispIdUnknown;
        return automation::DISP_E_UNKNOWNNAME;
    }
    id = found->second + 1;
    return automation::S_OK;
}

void ClassInstance::get(std::int32_t member, Arguments arguments, Variant& result) {
    const ClassMember& m = info_->members[static_cast<std::size_t>(member)];
    Interpreter* interpreter = runner();
    if (m.field >= 0) {
        const Variant& value = fields_[static_cast<std::size_t>(m.field)];
        result = arguments.empty() ? value : Interpreter::indexValue(value, arguments);
        return;
    }
    if (m.constant != nullptr) {
        result = arguments.empty() ? *m.constant : Interpreter::indexValue(*m.constant, arguments);
        return;
    }
    const ProcedureLayout* procedure = m.method != nullptr ? m.method : m.get;
    if (procedure == nullptr) throw ScriptError(RuntimeError::ObjectDoesNotSupportMember);
    if (interpreter == nullptr) throw ScriptError(RuntimeError::AutomationError);
    result = interpreter->invokeProcedure(*procedure, this, arguments);
}

void ClassInstance::put(std::int32_t member, Arguments arguments, bool isSet) {
    const ClassMember& m = info_->members[static_cast<std::size_t>(member)];
    const Variant& value = arguments.back();
    const Arguments indices = arguments.first(arguments.size() - 1);
    if (m.field >= 0) {
        Variant& storage = fields_[static_cast<std::size_t>(m.field)];
        if (indices.empty()) {
            if (storage.isArray() && storage.array().isLocked()) throw ScriptError(RuntimeError::ArrayFixedOrLocked);
            storage = isSet ? value.deref() : automation::valueOf(value);
            return;
        }
        if (storage.isArray()) {
            std::vector<std::int32_t> at;
            at.reserve(indices.size());
            for (const Variant& index : indices) at.push_back(automation::toLong(index));
            Variant stored = isSet ? value.deref() : automation::valueOf(value);
            storage.mutableArray().at(at) = std::move(stored);
            return;
        }
        automation::Dispatch& object = automation::requireObject(storage);
        automation::invokeMember(object, automation::kDispIdValue,
                                 isSet ? InvokeFlags::PropertyPutRef : InvokeFlags::PropertyPut, arguments);
        return;
    }
    const ProcedureLayout* procedure = isSet ? m.set : m.let;
    if (procedure == nullptr) {
        if (m.get == nullptr && m.let == nullptr && m.set == nullptr)
            throw ScriptError(RuntimeError::WrongArgumentCount);
        throw ScriptError(RuntimeError::ObjectDoesNotSupportMember);
    }
    Interpreter* interpreter = runner();
    if (interpreter == nullptr) throw ScriptError(RuntimeError::AutomationError);
    interpreter->invokePropertyPut(*procedure, this, arguments);
}

HResult ClassInstance::invoke(DispId id, InvokeFlags flags, Arguments arguments, Variant& result,
                              automation::ErrorInfo& error) {
    const std::int32_t member = memberIndexOf(*info_, id);
    if (member < 0) return automation::DISP_E_MEMBERNOTFOUND;
    DispatchPtr keep(this);  // the call may drop the caller's last reference
    auto fill = [&error](const ScriptError& raised) {
        error.number = raised.number();
        error.description = raised.description();
        error.source = raised.source();
    };
    try {
        const bool isSet = automation::hasFlag(flags, InvokeFlags::PropertyPutRef);
        if (isSet || automation::hasFlag(flags, InvokeFlags::PropertyPut)) {
            if (arguments.empty()) return automation::DISP_E_BADPARAMCOUNT;
            put(member, arguments, isSet);
            result = Variant();
            return automation::S_OK;
        }
        get(member, arguments, result);
        return automation::S_OK;
    } catch (const ScriptError& raised) {
        fill(raised);
    } catch (const PositionedError& raised) {
        fill(raised.error);
    } catch (const std::bad_alloc& failure) {
        fill(automation::script_memory::outOfMemoryError(failure));
    }
    return automation::DISP_E_EXCEPTION;
}

}  // namespace qm::vbscript::detail

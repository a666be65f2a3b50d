#include "qm/automation/dispatch_object.h"
#include "qm/automation/script_memory.h"

#include <new>
#include <stdexcept>

#include "qm/automation/script_error.h"

namespace qm::automation {

DispId ClassDescription::idOf(std::string_view name) const noexcept {
    const auto found = ids_.find(name);
    return found == ids_.end() ? kDispIdUnknown : found->second;
}

ClassDescriptionBuilder::ClassDescriptionBuilder(std::string typeName) { description_.typeName_ = std::move(typeName); }

void ClassDescriptionBuilder::add(ClassDescription::Member member) {
    if (description_.ids_.contains(member.name)) {
        throw std::logic_error("duplicate script member " + member.name + " in " + description_.typeName_);
    }
    const auto id = static_cast<DispId>(description_.members_.size() + 1);
    description_.ids_.emplace(member.name, id);
    description_.members_.push_back(std::move(member));
    description_.memberCount_ = static_cast<std::uint32_t>(description_.members_.size());
}

void ClassDescriptionBuilder::addDefaultOnly(ClassDescription::Member member) {
    if (description_.defaultOnly_ || description_.defaultId_ != kDispIdUnknown) {
        throw std::logic_error("a second default member " + member.name + " in " + description_.typeName_);
    }
    if (description_.ids_.contains(member.name)) {
        throw std::logic_error("duplicate script member " + member.name + " in " + description_.typeName_);
    }
    description_.ids_.emplace(member.name, kDispIdValue);
    description_.defaultOnly_ = std::make_unique<ClassDescription::Member>(std::move(member));
}

void ClassDescriptionBuilder::setDefault(std::string_view name) {
    if (description_.defaultOnly_) {
        throw std::logic_error("a second default member " + std::string(name) + " in " + description_.typeName_);
    }
    const DispId id = description_.idOf(name);
    if (id == kDispIdUnknown) {
        throw std::logic_error("default member " + std::string(name) + " is not a member of " + description_.typeName_);
    }
    description_.defaultId_ = id;
}

void ClassDescriptionBuilder::setEnumerator(ClassDescription::EnumeratorFactory factory) {
    description_.enumerate_ = std::move(factory);
}

ClassDescription ClassDescriptionBuilder::build() { return std::move(description_); }

HResult DispatchObject::memberId(std::string_view name, DispId& id) const {
    id = description_->idOf(name);
    return id == kDispIdUnknown ? DISP_E_UNKNOWNNAME : S_OK;
}

HResult DispatchObject::invoke(DispId id, InvokeFlags flags, Arguments arguments, Variant& result, ErrorInfo& error) {
    const ClassDescription::Member* member = description_->member(id);
    if (member == nullptr) return DISP_E_MEMBERNOTFOUND;
    try {
        if (hasFlag(flags, InvokeFlags::PropertyPutRef) || hasFlag(flags, InvokeFlags::PropertyPut)) {
            const auto& handler = hasFlag(flags, InvokeFlags::PropertyPutRef) ? member->set : member->let;
            if (!handler) return DISP_E_MEMBERNOTFOUND;
            if (arguments.empty()) return DISP_E_BADPARAMCOUNT;
            const Arguments indices = arguments.first(arguments.size() - 1);
            if (!member->arity.accepts(indices.size())) return DISP_E_BADPARAMCOUNT;
            handler(*this, indices, arguments.back());
            result = Variant();
            return S_OK;
        }
        if (!hasFlag(flags, InvokeFlags::Method) && !hasFlag(flags, InvokeFlags::PropertyGet)) {
            return E_INVALIDARG;
        }
        if (!member->call) return DISP_E_MEMBERNOTFOUND;
        if (!member->arity.accepts(arguments.size())) return DISP_E_BADPARAMCOUNT;
        result = Variant();
        return member->call(*this, arguments, result);
    } catch (const ScriptError& raised) {
        error.number = raised.number();
        error.description = raised.description();
        error.source = raised.source();
    } catch (const std::bad_alloc& failure) {
        const ScriptError raised = script_memory::outOfMemoryError(failure);
        error.number = raised.number();
        error.description = raised.description();
        error.source = raised.source();
    }
    return DISP_E_EXCEPTION;
}

std::unique_ptr<Enumerator> DispatchObject::enumerate() {
    const auto& factory = description_->enumeratorFactory();
    return factory ? factory(*this) : nullptr;
}

}  // namespace qm::automation

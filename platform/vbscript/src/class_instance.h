#pragma once
// An object of a script class (Class ... End Class), exposed through the
// dispatch interface so that hosts, dictionaries and For Each see it like any
// other object.
//
// Its public variables, constants, methods and properties are its members;
// Property Get, Let and Set of one name share one member id. Private members
// are reachable only by name from the class's own code.
//
// Class_Terminate runs when the last reference goes: at once when the host
// lets the object go, else at the interpreter's next safe point (right after
// the statement, call or return that released it; see terminators.cpp). Only
// the interpreter's queue holds the object then, so `Me` used as a value is
// Nothing there (a reference taken then would outlive the object);
// `Me.Member` and bare member names work as usual. An error that ends
// Class_Terminate goes to the host's error handler, not to the code that
// dropped the reference, which goes on.
//
// An object that outlives its engine (or the engine's reset) keeps its data
// but can no longer run code: its members then fail with 440.

#include <memory>
#include <span>
#include <typeinfo>
#include <vector>

#include "interpreter.h"
#include "qm/automation/script_memory.h"

namespace qm::vbscript::detail {

class ClassInstance final : public automation::Dispatch {
public:
    ClassInstance(const ClassInfo& info, std::shared_ptr<ProgramUnit> unit, std::shared_ptr<EngineLife> life);

    automation::HResult memberId(std::string_view name, automation::DispId& id) const override;
    automation::HResult invoke(automation::DispId id, automation::InvokeFlags flags, Arguments arguments,
                               Variant& result, automation::ErrorInfo& error) override;
    std::string_view typeName() const override { return info_->decl->name.text; }
    const void* memberTable() const noexcept override { return info_; }

    const ClassInfo& info() const noexcept { return *info_; }
    Variant& field(std::int32_t index) { return fields_[static_cast<std::size_t>(index)]; }
    bool terminating() const noexcept { return terminating_; }

    // Member access for the interpreter: errors propagate as exceptions with
    // their positions. `member` indexes ClassInfo::members.
    void get(std::int32_t member, Arguments arguments, Variant& result);
    // `arguments` holds the indices, then the value.
    void put(std::int32_t member, Arguments arguments, bool isSet);

    // The interpreter that may run this object's code, or null.
    Interpreter* runner() const noexcept;

private:
    void lastReferenceGone() const noexcept override;

    const ClassInfo* info_;
    std::shared_ptr<ProgramUnit> unit_;  // keeps the class's code alive
    std::shared_ptr<EngineLife> life_;
    std::uint64_t epoch_;
    // The object and its fields count against the scripts' memory budget.
    automation::script_memory::Reservation memory_;
    std::vector<Variant> fields_;
    bool terminating_ = false;
};

// `object` as an object of a script class; null for any other object. Asked
// on every member call, so the types' identities are compared, never their
// names (comparing a host object's type name costs a string compare per
// call). ClassInstance is final, and its type information is made once, in
// this library, with its first virtual member (class_instance.cpp): every
// ClassInstance answers that one object.
inline ClassInstance* asClassInstance(automation::Dispatch& object) noexcept {
    return &typeid(object) == &typeid(ClassInstance) ? static_cast<ClassInstance*>(&object) : nullptr;
}

// The member a dispatch id names (0: the default member), or -1.
std::int32_t memberIndexOf(const ClassInfo& info, automation::DispId id) noexcept;

}  // namespace qm::vbscript::detail

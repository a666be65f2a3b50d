// Name resolution: what an identifier means where it is used.
//
// VBScript looks a name up in the procedure's locals (declared, then those
// it created implicitly), the members of Me in class code, the global
// namespace, and last the built-in functions and constants. A site's answer
// is cached in its ProgramUnit; answers that a later global definition could
// change (a built-in shadowed by a new global Function) carry the global
// generation they were found in; a site bound to a global looks again once
// that global is absent (taken away by resetToBaseline).

#include "class_instance.h"
#include "interpreter.h"
#include "qm/vbscript/runtime/constants.h"

namespace qm::vbscript::detail {

using automation::RuntimeError;

namespace {

NameRef refToEntry(GlobalEntry& entry) {
    NameRef ref;
    ref.entry = &entry;
    switch (entry.kind) {
    case GlobalEntry::Kind::Variable:
        ref.kind = NameRef::Kind::Variable;
        ref.variable = &entry.value;
        break;
    case GlobalEntry::Kind::Constant:
    case GlobalEntry::Kind::Object:
        ref.kind = NameRef::Kind::Constant;
        ref.variable = &entry.value;
        break;
    case GlobalEntry::Kind::Procedure:
        ref.kind = NameRef::Kind::Procedure;
        ref.procedure = entry.procedure;
        break;
    case GlobalEntry::Kind::Class:
        ref.kind = NameRef::Kind::Class;
        ref.classInfo = entry.classInfo;
        break;
    }
    return ref;
}

std::optional<SpecialFunction> specialNamed(std::string_view key) {
    if (key == "eval") return SpecialFunction::Eval;
    if (key == "execute") return SpecialFunction::Execute;
    if (key == "executeglobal") return SpecialFunction::ExecuteGlobal;
    if (key == "getref") return SpecialFunction::GetRef;
    return std::nullopt;
}

NameRef memberRef(ClassInstance* self, std::int32_t member) {
    NameRef ref;
    ref.kind = NameRef::Kind::Member;
    ref.self = self;
    ref.member = member;
    const ClassMember& m = self->info().members[static_cast<std::size_t>(member)];
    if (m.field >= 0) {
        ref.kind = NameRef::Kind::Variable;
        ref.variable = &self->field(m.field);
    } else if (m.constant != nullptr) {
        ref.kind = NameRef::Kind::Constant;
        ref.variable = const_cast<Variant*>(m.constant);  // read-only: Constant refs are never written
    }
    return ref;
}

NameRef localRef(Frame& frame, std::uint32_t slot) {
    NameRef ref;
    ref.kind = frame.layout->constantSlot[slot] ? NameRef::Kind::Constant : NameRef::Kind::Variable;
    ref.variable = &frame.slots[slot];
    return ref;
}

Variant* implicitLocal(Frame& scope, std::string_view key) {
    if (!scope.implicitLocals) return nullptr;
    for (auto& [name, value] : *scope.implicitLocals) {
        if (name == key) return &value;
    }
    return nullptr;
}

}  // namespace

bool namesBuiltin(std::string_view key, std::string_view text) {
    return specialNamed(key).has_value() || runtime::findBuiltin(text) != nullptr ||
           runtime::findConstant(text) != nullptr;
}

void Interpreter::raiseUndefined() { throw ScriptError(RuntimeError::VariableUndefined); }

NameRef Interpreter::resolveGlobalOrBuiltin(std::string_view key, std::string_view text, std::uint64_t* generationOut) {
    if (generationOut != nullptr) *generationOut = generation_;
    const auto found = globals_.find(key);
    if (found != globals_.end() && found->second.present) return refToEntry(found->second);
    NameRef ref;
    if (const auto special = specialNamed(key)) {
        ref.kind = NameRef::Kind::Special;
        ref.special = *special;
        return ref;
    }
    if (const auto* builtin = runtime::findBuiltin(text)) {
        ref.kind = NameRef::Kind::Builtin;
        ref.builtin = builtin;
        return ref;
    }
    if (const Variant* constant = runtime::findConstant(text)) {
        ref.kind = NameRef::Kind::Constant;
        ref.variable = const_cast<Variant*>(constant);  // read-only: Constant refs are never written
        return ref;
    }
    return ref;
}

NameRef Interpreter::fromBinding(const Binding& binding, Frame& frame) {
    switch (binding.kind) {
    case Binding::Kind::Local: return localRef(frame, binding.index);
    case Binding::Kind::Member: return memberRef(frame.self, static_cast<std::int32_t>(binding.index));
    case Binding::Kind::Global: return refToEntry(*binding.entry);
    case Binding::Kind::Builtin: {
        NameRef ref;
        ref.kind = NameRef::Kind::Builtin;
        ref.builtin = binding.builtin;
        return ref;
    }
    case Binding::Kind::Constant: {
        NameRef ref;
        ref.kind = NameRef::Kind::Constant;
        ref.variable = const_cast<Variant*>(binding.constant);
        return ref;
    }
    case Binding::Kind::Special: {
        NameRef ref;
        ref.kind = NameRef::Kind::Special;
        ref.special = static_cast<SpecialFunction>(binding.index);
        return ref;
    }
    case Binding::Kind::Unresolved: break;
    }
    return NameRef{};
}

NameRef Interpreter::resolveIdentifier(const IdentifierExpr& id, Frame& frame) {
    if (frame.unit->dynamicNames) return resolveByText(id.name.key, id.name.text, frame);
    Binding& binding = frame.unit->bindings[id.site];
    switch (binding.kind) {
    case Binding::Kind::Local:
    case Binding::Kind::Member: return fromBinding(binding, frame);
    case Binding::Kind::Global:
        if (binding.entry->present) return fromBinding(binding, frame);
        binding = Binding{};
        break;
    case Binding::Kind::Builtin:
    case Binding::Kind::Constant:
    case Binding::Kind::Special:
        if (binding.generation == generation_) return fromBinding(binding, frame);
        break;
    case Binding::Kind::Unresolved: break;
    }

    // Resolve and remember.
    if (frame.layout != nullptr) {
        const std::int32_t slot = frame.layout->slotOf(id.name.id);
        if (slot >= 0) {
            binding.kind = Binding::Kind::Local;
            binding.index = static_cast<std::uint32_t>(slot);
            return localRef(frame, binding.index);
        }
        if (Variant* value = implicitLocal(frame, id.name.key)) {
            NameRef ref;
            ref.kind = NameRef::Kind::Variable;
            ref.variable = value;
            return ref;
        }
    }
    if (frame.self != nullptr && frame.layout != nullptr && frame.layout->owner != nullptr) {
        const std::int32_t member = frame.layout->owner->memberOfName[id.name.id];
        if (member >= 0) {
            binding.kind = Binding::Kind::Member;
            binding.index = static_cast<std::uint32_t>(member);
            return memberRef(frame.self, member);
        }
    }
    std::uint64_t generation = 0;
    NameRef ref = resolveGlobalOrBuiltin(id.name.key, id.name.text, &generation);
    binding.generation = generation;
    if (ref.entry != nullptr) {
        binding.kind = Binding::Kind::Global;
        binding.entry = ref.entry;
        return ref;
    }
    switch (ref.kind) {
    case NameRef::Kind::Constant:
        binding.kind = Binding::Kind::Constant;
        binding.constant = ref.variable;
        break;
    case NameRef::Kind::Builtin:
        binding.kind = Binding::Kind::Builtin;
        binding.builtin = ref.builtin;
        break;
    case NameRef::Kind::Special:
        binding.kind = Binding::Kind::Special;
        binding.index = static_cast<std::uint32_t>(ref.special);
        break;
    default: break;
    }
    return ref;
}

// A call of the function (or Property Get) from its own body is a recursive
// call, not its result variable, which the bare name means there.
NameRef Interpreter::resolveCallee(const IdentifierExpr& id, Frame& frame) {
    const ProcedureLayout* layout = frame.layout;
    if (layout != nullptr && layout->hasResult && !frame.unit->dynamicNames && id.name.id == layout->decl->name.id) {
        if (layout->owner != nullptr && frame.self != nullptr) {
            return memberRef(frame.self, layout->owner->memberOfName[id.name.id]);
        }
        return resolveGlobalOrBuiltin(id.name.key, id.name.text, nullptr);
    }
    return resolveIdentifier(id, frame);
}

NameRef Interpreter::resolveName(const Name& name, Frame& frame) {
    if (frame.unit->dynamicNames) return resolveByText(name.key, name.text, frame);
    if (frame.layout != nullptr) {
        const std::int32_t slot = frame.layout->slotOf(name.id);
        if (slot >= 0) return localRef(frame, static_cast<std::uint32_t>(slot));
        if (Variant* value = implicitLocal(frame, name.key)) {
            NameRef ref;
            ref.kind = NameRef::Kind::Variable;
            ref.variable = value;
            return ref;
        }
    }
    if (frame.self != nullptr && frame.layout != nullptr && frame.layout->owner != nullptr) {
        const std::int32_t member = frame.layout->owner->memberOfName[name.id];
        if (member >= 0) return memberRef(frame.self, member);
    }
    return resolveGlobalOrBuiltin(name.key, name.text, nullptr);
}

// Execute / Eval code: the names of the scope frame, matched by their keys.
NameRef Interpreter::resolveByText(std::string_view key, std::string_view text, Frame& frame) {
    Frame& scope = *frame.scope;
    if (scope.layout != nullptr) {
        for (std::size_t slot = 0; slot < scope.layout->keyOfSlot.size(); ++slot) {
            if (scope.layout->keyOfSlot[slot] == key) return localRef(scope, static_cast<std::uint32_t>(slot));
        }
    }
    if (Variant* value = implicitLocal(scope, key)) {
        NameRef ref;
        ref.kind = NameRef::Kind::Variable;
        ref.variable = value;
        return ref;
    }
    if (scope.self != nullptr) {
        const auto& byName = scope.self->info().memberByName;
        const auto found = byName.find(text);
        if (found != byName.end()) return memberRef(scope.self, found->second);
    }
    return resolveGlobalOrBuiltin(key, text, nullptr);
}

Variant& Interpreter::declareImplicit(std::string_view key, std::string_view text, Frame& frame) {
    if (frame.unit->program->optionExplicit()) raiseUndefined();
    Frame& scope = *frame.scope;
    if (scope.layout != nullptr) {
        if (!scope.implicitLocals)
            scope.implicitLocals = std::make_unique<std::deque<std::pair<std::string, Variant>>>();
        scope.implicitLocals->emplace_back(std::string(key), Variant());
        return scope.implicitLocals->back().second;
    }
    GlobalEntry& entry = globalSlot(key, text);
    return entry.value;
}

Variant& Interpreter::variableForWrite(const NameRef& ref, std::string_view key, std::string_view text, Frame& frame) {
    switch (ref.kind) {
    case NameRef::Kind::Variable: return *ref.variable;
    case NameRef::Kind::None: return declareImplicit(key, text, frame);
    default: throw ScriptError(RuntimeError::IllegalAssignment);
    }
}

}  // namespace qm::vbscript::detail

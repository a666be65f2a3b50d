// Calls: arguments (ByRef and ByVal), script procedures, objects of script
// classes, built-in functions, and the functions that need the interpreter
// (Eval, Execute, ExecuteGlobal, GetRef).

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

#include "class_instance.h"
#include "interpreter.h"
#include "qm/vbscript/program_cache.h"
#include "stack_guard.h"

namespace qm::vbscript::detail {

using automation::InvokeFlags;
using automation::RuntimeError;

Variant literalValue(const LiteralValue& literal);

// Counts one level of script calls; past the host's limit the script gets
// error 28 instead of the thread running out of stack.
struct Interpreter::DepthGuard {
    explicit DepthGuard(Interpreter& interpreter) : interpreter_(interpreter) {
        if (interpreter_.depth_ == 0) interpreter_.stackLimit_ = stackLimit();
        enter();
    }
    // A call made by script code that runs: its run has read the thread's
    // stack limit already (runGlobalText() or an outer guard).
    struct FromScript {};
    DepthGuard(Interpreter& interpreter, FromScript) : interpreter_(interpreter) { enter(); }
    ~DepthGuard() { --interpreter_.depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    void enter() {
        if (interpreter_.depth_ >= interpreter_.recursionLimit || stackExhausted(interpreter_.stackLimit_)) {
            throw ScriptError(RuntimeError::OutOfStackSpace);
        }
        ++interpreter_.depth_;
    }

    Interpreter& interpreter_;
};

namespace {

// Locals of one activation: a few live inline, more on the heap. Only the
// slots the procedure has are made (most helpers have two or three).
class SlotStorage {
public:
    explicit SlotStorage(std::uint32_t count) : count_(count) {
        if (count > kInline) {
            heap_ = std::make_unique<Variant[]>(count);
        } else {
            // All of them, used or not: a store each costs less than counting them.
            std::uninitialized_default_construct_n(inlineSlots(), kInline);
        }
    }
    ~SlotStorage() {
        if (!heap_) std::destroy_n(inlineSlots(), count_);
    }
    SlotStorage(const SlotStorage&) = delete;
    SlotStorage& operator=(const SlotStorage&) = delete;
    Variant* data() noexcept { return heap_ ? heap_.get() : inlineSlots(); }

private:
    static constexpr std::uint32_t kInline = 8;
    Variant* inlineSlots() noexcept { return std::launder(reinterpret_cast<Variant*>(inline_)); }
    alignas(Variant) std::byte inline_[kInline * sizeof(Variant)];
    std::uint32_t count_;
    std::unique_ptr<Variant[]> heap_;
};

// A function reference made by GetRef: calling its default member (or any
// member) calls the procedure, so hosts can use it as an event handler.
class FunctionReference final : public automation::DispatchObject {
public:
    FunctionReference(const ProcedureLayout& procedure, std::shared_ptr<ProgramUnit> unit,
                      std::shared_ptr<EngineLife> life)
        : DispatchObject(description()),
          procedure_(&procedure),
          unit_(std::move(unit)),
          life_(std::move(life)),
          epoch_(life_->epoch) {}

    static const automation::ClassDescription& description() {
        static const automation::ClassDescription members =
            automation::ClassBuilder<FunctionReference>("Object")
                .method("Call", automation::Arity(0, automation::Arity::kUnbounded),
                        [](FunctionReference& self, Arguments arguments) { return self.call(arguments); })
                .defaultMember("Call")
                .build();
        return members;
    }

private:
    Variant call(Arguments arguments) {
        Interpreter* interpreter = life_->epoch == epoch_ ? life_->interpreter : nullptr;
        if (interpreter == nullptr) throw ScriptError(RuntimeError::AutomationError);
        try {
            return interpreter->invokeProcedure(*procedure_, nullptr, arguments);
        } catch (const PositionedError& error) {
            throw error.error;  // the object boundary keeps the number and text
        }
    }

    const ProcedureLayout* procedure_;
    std::shared_ptr<ProgramUnit> unit_;
    std::shared_ptr<EngineLife> life_;
    std::uint64_t epoch_;
};

void initializeArray(Variant& slot, const VarDecl& declaration) {
    if (declaration.upperBounds.empty()) {
        slot = Variant::ofArray(automation::VariantArray());
        return;
    }
    std::vector<automation::ArrayBound> bounds;
    bounds.reserve(declaration.upperBounds.size());
    for (std::int32_t upper : declaration.upperBounds) bounds.push_back({0, upper + 1});
    slot = Variant::ofArray(automation::VariantArray(std::move(bounds), true));
}

// The arrays and constants among a procedure's locals, made when it starts.
// The rare steps of a call are kept out of it: made part of the call, they
// would leave the compiler too little room to make the common ones part of
// it too.
[[gnu::noinline]] void initializeLocals(const ProcedureLayout& procedure, Variant* slots) {
    for (const ProcedureLayout::Initial& initial : procedure.initials) {
        if (initial.array != nullptr) initializeArray(slots[initial.slot], *initial.array);
        if (initial.constant != nullptr) slots[initial.slot] = literalValue(initial.constant->value);
    }
}

// The value of its variable in each ByVal parameter that was given a reference.
[[gnu::noinline]] void takeByValValues(std::span<const Parameter> declared, Variant* parameters) {
    for (std::size_t i = 0; i < declared.size(); ++i) {
        if (declared[i].byVal && parameters[i].isReference()) {
            Variant value = parameters[i].deref();
            parameters[i] = std::move(value);
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Arguments

void Interpreter::buildArguments(std::span<const Argument> args, Frame& frame, ArgumentBuffer& buffer, bool references,
                                 std::size_t extra) {
    buffer.reserve(args.size() + extra);
    for (const Argument& argument : args) {
        Variant& slot = buffer.push();
        // A literal is read where the Program keeps it: the buffer goes with
        // the call, and no callee can write through a view (a ByRef
        // parameter of a script procedure gets a copy).
        if (argument.value != nullptr && argument.value->kind == ExprKind::Literal) {
            makeInto(slot, [&] { return Variant::viewOf(*argument.value->as<LiteralExpr>().prebuilt); });
            continue;
        }
        // Most other arguments are a variable the site is bound to, passed
        // by reference as buildArgument() would.
        if (references && argument.value != nullptr && argument.value->kind == ExprKind::Identifier &&
            !argument.parenthesized) {
            if (Variant* variable = boundVariable(argument.value->as<IdentifierExpr>(), frame)) {
                makeInto(slot, [&] { return Variant::referenceTo(*variable); });
                continue;
            }
        }
        buildArgument(argument, frame, slot, references, buffer.locks());
    }
}

void Interpreter::buildArgument(const Argument& argument, Frame& frame, Variant& slot, bool references,
                                ArrayLocks& locks) {
    if (argument.value == nullptr) {
        makeInto(slot, [&] { return Variant::missing(); });
        return;
    }
    const Expr& expr = *argument.value;
    if (references && !argument.parenthesized) {
        // A variable goes by reference (a ByRef parameter can change it);
        // an array element too, with its array locked for the call.
        if (expr.kind == ExprKind::Identifier) {
            const auto& id = expr.as<IdentifierExpr>();
            if (Variant* variable = boundVariable(id, frame)) {
                makeInto(slot, [&] { return Variant::referenceTo(*variable); });
                return;
            }
            NameRef ref = resolveIdentifier(id, frame);
            if (ref.kind == NameRef::Kind::None) {
                makeInto(slot, [&] { return Variant::referenceTo(declareImplicit(id.name.key, id.name.text, frame)); });
                return;
            }
            if (ref.kind == NameRef::Kind::Variable) {
                makeInto(slot, [&] { return Variant::referenceTo(*ref.variable); });
                return;
            }
        } else if (expr.kind == ExprKind::Call && expr.as<CallExpr>().target->kind == ExprKind::Identifier &&
                   !expr.as<CallExpr>().args.empty()) {
            const auto& call = expr.as<CallExpr>();
            const NameRef ref = resolveIdentifier(call.target->as<IdentifierExpr>(), frame);
            if (ref.kind == NameRef::Kind::Variable && ref.variable->deref().isArray()) {
                std::vector<std::int32_t> indices;
                indices.reserve(call.args.size());
                for (const Argument& index : call.args) {
                    if (index.value == nullptr) throw ScriptError(RuntimeError::SubscriptOutOfRange);
                    Variant scratch;
                    indices.push_back(automation::toLong(eval(*index.value, frame, scratch)));
                }
                Variant& arrayVariable = ref.variable->deref();
                if (!arrayVariable.isArray()) throw ScriptError(RuntimeError::TypeMismatch);
                automation::VariantArray& array = arrayVariable.mutableArray();
                Variant& element = array.at(indices);
                locks.lock(array);
                makeInto(slot, [&] { return Variant::referenceTo(element); });
                return;
            }
        }
    }
    // The slot is new and no code sees it before the call starts: a value
    // made for the call is made in it, not moved there.
    const Variant& value = eval(expr, frame, slot);
    if (&value != &slot) copyInto(slot, value);
}

// ---------------------------------------------------------------------------
// Script procedures

// Made part of each call: a call level of its own costs every procedure call.
[[gnu::always_inline]] inline void Interpreter::runBody(const ProcedureLayout& procedure, ClassInstance* self,
                                                        Variant* slots, Variant& result) {
    const ProcedureDecl& decl = *procedure.decl;
    // Me stays alive while its code runs (unless it is being destroyed).
    DispatchPtr keep = self != nullptr && !self->terminating() ? DispatchPtr(self) : DispatchPtr();
    if (!procedure.initials.empty()) initializeLocals(procedure, slots);

    Frame frame;
    frame.unit = procedure.unit;
    frame.layout = &procedure;
    frame.slots = slots;
    frame.self = self;
    if (decl.withSlots > 0) frame.withObjects.resize(static_cast<std::size_t>(decl.withSlots));
    execBlock(decl.body, frame);
    if (procedure.hasResult) {
        moveInto(result, std::move(slots[0].deref()));
    } else {
        moveInto(result, Variant());
    }
}

Variant Interpreter::invokeProcedure(const ProcedureLayout& procedure, ClassInstance* self, Arguments arguments,
                                     bool argumentsExpire) {
    atSafePoint();
    Variant result = runProcedure(procedure, self, arguments, argumentsExpire);
    // The procedure's locals are gone: their terminators run before the caller goes on.
    atSafePoint();
    return result;
}

Variant Interpreter::runProcedure(const ProcedureLayout& procedure, ClassInstance* self, Arguments arguments,
                                  bool argumentsExpire) {
    DepthGuard depth(*this);
    const ProcedureDecl& decl = *procedure.decl;
    if (arguments.size() != decl.parameters.size()) throw ScriptError(RuntimeError::WrongArgumentCount);
    SlotStorage storage(procedure.slotCount);
    Variant* slots = storage.data();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        Variant& slot = slots[procedure.firstParameter + i];
        const Variant& argument = arguments[i];
        Variant* target = argument.referenceTarget();
        if (!decl.parameters[i].byVal && target != nullptr) {
            slot = Variant::referenceTo(*target);
        } else if (argumentsExpire && !argument.isReference()) {
            // The caller's buffer goes after the call: nothing else sees the
            // value. A view is no value of the buffer's own: it is copied.
            slot = std::move(const_cast<Variant&>(argument));
        } else {
            slot = argument.deref();
        }
    }
    Variant result;
    runBody(procedure, self, slots, result);
    return result;
}

void Interpreter::callProcedureInPlace(const ProcedureLayout& procedure, std::span<const Argument> args, Frame& frame,
                                       Variant& result) {
    {
        ArrayLocks locks;
        SlotStorage storage(procedure.slotCount);
        Variant* slots = storage.data();
        Variant* parameters = slots + procedure.firstParameter;
        Variant* next = parameters;
        for (const Argument& argument : args) {
            Variant& parameter = *next++;
            // Most arguments are a variable the site is bound to (passed by
            // reference, as buildArgument() would) or a literal (copied: the
            // parameter is the procedure's to change).
            if (argument.value != nullptr) {
                const Expr& expr = *argument.value;
                if (expr.kind == ExprKind::Literal) {
                    copyInto(parameter, *expr.as<LiteralExpr>().prebuilt);
                    continue;
                }
                if (expr.kind == ExprKind::Identifier && !argument.parenthesized) {
                    if (Variant* variable = boundVariable(expr.as<IdentifierExpr>(), frame)) {
                        makeInto(parameter, [&] { return Variant::referenceTo(*variable); });
                        continue;
                    }
                }
            }
            buildArgument(argument, frame, parameter, true, locks);
        }
        // A ByVal parameter takes its variable's value once every argument
        // is evaluated, as when the arguments are built apart.
        if (procedure.anyByVal) takeByValValues(procedure.decl->parameters, parameters);
        atSafePoint();
        DepthGuard depth(*this, DepthGuard::FromScript{});
        runBody(procedure, nullptr, slots, result);
    }
    // The procedure's locals are gone: their terminators run before the caller goes on.
    atSafePoint();
}

void Interpreter::invokePropertyPut(const ProcedureLayout& procedure, ClassInstance* self, Arguments arguments) {
    invokeProcedure(procedure, self, arguments);
}

DispatchPtr Interpreter::newInstance(const ClassInfo& info, const std::shared_ptr<ProgramUnit>& unit) {
    auto instance = automation::makeDispatch<ClassInstance>(info, unit, life_);
    for (std::size_t i = 0; i < info.fields.size(); ++i) {
        if (info.fields[i]->isArray) initializeArray(instance->field(static_cast<std::int32_t>(i)), *info.fields[i]);
    }
    if (info.initialize != nullptr) invokeProcedure(*info.initialize, instance.get(), {});
    return instance;
}

// ---------------------------------------------------------------------------
// Calls by name

void Interpreter::callNamed(const NameRef& ref, std::span<const Argument> args, Frame& frame, Variant& result,
                            bool statement, bool hasParens) {
    switch (ref.kind) {
    case NameRef::Kind::Variable:
    case NameRef::Kind::Constant: {
        const Variant& value = ref.variable->deref();
        if (args.empty() && !hasParens) {
            result = value;
            return;
        }
        if (value.isObject()) {
            DispatchPtr object(&automation::requireObject(value));
            ArgumentBuffer buffer;
            buildArguments(args, frame, buffer, true);
            invokeObject(*object, automation::kDispIdValue, statement ? InvokeFlags::Method : automation::kInvokeValue,
                         buffer.view(), result);
            return;
        }
        if (!value.isArray()) throw ScriptError(RuntimeError::TypeMismatch);
        ArgumentBuffer buffer;
        buildArguments(args, frame, buffer, false);
        result = indexValue(*ref.variable, buffer.view());
        return;
    }
    case NameRef::Kind::Procedure: {
        if (args.size() == ref.procedure->decl->parameters.size()) {
            callProcedureInPlace(*ref.procedure, args, frame, result);
            return;
        }
        ArgumentBuffer buffer;
        buildArguments(args, frame, buffer, true);
        result = invokeProcedure(*ref.procedure, nullptr, buffer.view(), true);
        return;
    }
    case NameRef::Kind::Member: {
        ArgumentBuffer buffer;
        buildArguments(args, frame, buffer, true);
        ref.self->get(ref.member, buffer.view(), result);
        return;
    }
    case NameRef::Kind::Builtin: {
        ArgumentBuffer buffer;
        buildArguments(args, frame, buffer, true);
        result = runtime::callBuiltin(*ref.builtin, buffer.view(), runtime_);
        return;
    }
    case NameRef::Kind::Special: callSpecial(ref.special, args, frame, result); return;
    case NameRef::Kind::Class: throw ScriptError(RuntimeError::TypeMismatch);
    case NameRef::Kind::None:
        // An unknown procedure: VBScript's "Type mismatch", or an undefined
        // name under Option Explicit.
        if (frame.unit->program->optionExplicit()) raiseUndefined();
        throw ScriptError(RuntimeError::TypeMismatch);
    }
}

// ---------------------------------------------------------------------------
// Eval, Execute, ExecuteGlobal, GetRef

std::shared_ptr<const Program> Interpreter::programForRun(std::string_view text) {
    ParseResult parsed = ProgramCache::global().get(text);
    if (!parsed) {
        const SyntaxError& error = *parsed.error;
        throw ScriptError(error.code(), error.description, error.source);
    }
    return parsed.program;
}

void Interpreter::callSpecial(SpecialFunction function, std::span<const Argument> args, Frame& frame, Variant& result) {
    if (args.size() != 1 || args[0].value == nullptr) throw ScriptError(RuntimeError::WrongArgumentCount);
    const std::string text = automation::toString(evalValue(*args[0].value, frame));
    switch (function) {
    case SpecialFunction::Eval: result = runEval(text, frame); return;
    case SpecialFunction::Execute: result = runExecute(text, frame, false); return;
    case SpecialFunction::ExecuteGlobal: result = runExecute(text, frame, true); return;
    case SpecialFunction::GetRef: result = makeFunctionReference(text); return;
    }
}

Variant Interpreter::runExecute(std::string_view text, Frame& frame, bool global) {
    DepthGuard depth(*this);
    const std::shared_ptr<const Program> program = programForRun(text);
    Frame& scope = *frame.scope;
    const bool local = !global && (scope.layout != nullptr || scope.self != nullptr);
    const std::string& sourceName = frame.unit->sourceName;
    // Code without procedures or classes leaves nothing behind to keep.
    const bool declares = !program->procedures().empty() || !program->classes().empty();
    if (!local) {
        const std::shared_ptr<ProgramUnit> unit =
            declares ? unitFor(program, sourceName, false) : makeUnit(program, sourceName, false);
        defineDeclarations(unit);
        Frame code;
        code.unit = unit.get();
        runFrameBody(code, program->body());
        return Variant();
    }
    const std::shared_ptr<ProgramUnit> unit =
        declares ? unitFor(program, sourceName, true) : makeUnit(program, sourceName, true);
    // Procedures and classes are global wherever they are executed; variables
    // and constants belong to the procedure that runs the text.
    for (const ProcedureLayout* procedure : unit->globalProcedures) {
        GlobalEntry& entry = globalSlot(procedure->decl->name.key, procedure->decl->name.text);
        entry.kind = GlobalEntry::Kind::Procedure;
        entry.value = Variant();
        entry.procedure = procedure;
        entry.classInfo = nullptr;
        entry.unit = unit;
    }
    for (const auto& info : unit->classes) {
        GlobalEntry& entry = globalSlot(info->decl->name.key, info->decl->name.text);
        entry.kind = GlobalEntry::Kind::Class;
        entry.value = Variant();
        entry.procedure = nullptr;
        entry.classInfo = info.get();
        entry.unit = unit;
    }
    Frame code;
    code.unit = unit.get();
    code.scope = &scope;
    code.self = scope.self;
    for (const VarDecl* variable : program->variables()) {
        if (resolveByText(variable->name.key, variable->name.text, code).kind == NameRef::Kind::None) {
            Frame& owner = scope;
            if (!owner.implicitLocals)
                owner.implicitLocals = std::make_unique<std::deque<std::pair<std::string, Variant>>>();
            owner.implicitLocals->emplace_back(std::string(variable->name.key), Variant());
            if (variable->isArray) initializeArray(owner.implicitLocals->back().second, *variable);
        }
    }
    for (const ConstDecl* constant : program->constants()) {
        NameRef ref = resolveByText(constant->name.key, constant->name.text, code);
        Variant& storage = ref.kind == NameRef::Kind::Variable
                               ? *ref.variable
                               : declareImplicit(constant->name.key, constant->name.text, code);
        storage.deref() = literalValue(constant->value);
    }
    runFrameBody(code, program->body());
    return Variant();
}

ParseResult Interpreter::parseExpression(std::string_view text) {
    // An expression is parsed as the value of an assignment, where `=`
    // compares: Eval("a = b") answers whether a equals b.
    static constexpr std::string_view kPrefix = "Eval__Result = ";
    std::string wrapped;
    wrapped.reserve(kPrefix.size() + text.size());
    wrapped.append(kPrefix).append(text);
    ParseResult parsed = ProgramCache::global().get(wrapped);
    auto fail = [&](SyntaxError error) {
        if (error.line == 1) {
            error.column =
                error.column > kPrefix.size() ? error.column - static_cast<std::uint32_t>(kPrefix.size()) : 1;
            error.sourceLine.erase(0, std::min(error.sourceLine.size(), kPrefix.size()));
        }
        return ParseResult{nullptr, std::move(error)};
    };
    if (!parsed) return fail(std::move(*parsed.error));
    const Program& program = *parsed.program;
    const StmtList body = program.body();
    if (body.size() != 1 || body[0]->kind != StmtKind::Assign || !program.procedures().empty() ||
        !program.classes().empty() || !program.variables().empty() || !program.constants().empty()) {
        SyntaxError error;
        error.number = SyntaxErrorNumber::ExpectedEndOfStatement;
        error.description = std::string(syntaxErrorDescription(error.number));
        error.source = std::string(kCompilationErrorSource);
        error.line = 1;
        error.column = static_cast<std::uint32_t>(kPrefix.size() + 1);
        error.sourceLine = std::string(program.lineText(1));
        return fail(std::move(error));
    }
    return parsed;
}

Variant Interpreter::runEval(std::string_view text, Frame& frame) {
    return runEvalIn(text, frame.scope, frame.unit->sourceName);
}

// `scope` is the frame whose names the expression sees; null for the global scope.
Variant Interpreter::runEvalIn(std::string_view text, Frame* scopeFrame, const std::string& sourceName) {
    DepthGuard depth(*this);
    ParseResult parsed = parseExpression(text);
    if (!parsed) throw ScriptError(parsed.error->code(), parsed.error->description, parsed.error->source);
    const std::shared_ptr<const Program> program = std::move(parsed.program);
    const StmtList body = program->body();
    Frame global;
    Frame& scope = scopeFrame != nullptr ? *scopeFrame : global;
    const bool local = scope.layout != nullptr || scope.self != nullptr;
    // An expression declares nothing, so its unit is not kept for another run.
    const std::shared_ptr<ProgramUnit> unit = makeUnit(program, sourceName, local);
    Frame code;
    code.unit = unit.get();
    code.scope = local ? &scope : &code;
    code.self = scope.self;
    code.withObjects.resize(static_cast<std::size_t>(program->withSlots()));
    return evalValue(*body[0]->as<AssignStmt>().value, code);
}

Variant Interpreter::makeFunctionReference(std::string_view name) {
    GlobalEntry* entry = findGlobal(name);
    if (entry == nullptr || entry->kind != GlobalEntry::Kind::Procedure) {
        throw ScriptError(RuntimeError::InvalidProcedureCall);
    }
    return Variant::ofObject(automation::makeDispatch<FunctionReference>(*entry->procedure, entry->unit, life_));
}

}  // namespace qm::vbscript::detail

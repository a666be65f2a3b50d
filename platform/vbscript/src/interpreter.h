#pragma once
// The evaluator: walks the immutable syntax tree of a Program.
//
// Speed comes from resolving names once. Each Program run by an engine gets a
// ProgramUnit holding, per identifier site, what the name turned out to mean
// (a local slot, a field of Me, a global entry, a built-in) and, per member
// site, the member id last found for the object's type. Procedure locals live
// in an array of slots laid out when the unit is made; globals live in one
// table whose entries never move, so a resolved pointer stays valid until
// reset(). A site's binding is checked where it is used (a global's entry
// tells whether it is present and what it is now), so the hot paths read a
// bound variable, call a bound global procedure or tell a bound constant
// without making a NameRef; whatever they do not know falls back to
// resolveIdentifier().
//
// Code run by Execute or Eval inside a procedure sees that procedure's
// variables; such code resolves its names by text on every use (it is rare,
// and the same text may run from different procedures).
//
// Errors travel as automation::ScriptError. The first statement a ScriptError
// escapes without On Error Resume Next pins it to that statement's position
// (PositionedError), so the host learns where it happened even when the
// error ends several procedures.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "qm/automation/automation.h"
#include "qm/vbscript/program.h"
#include "qm/vbscript/runtime/builtins.h"
#include "qm/vbscript/runtime/context.h"
#include "qm/vbscript/script_engine.h"
#include "stack_guard.h"
#include "unit_cache.h"

namespace qm::vbscript::detail {

using automation::Arguments;
using automation::DispatchPtr;
using automation::ScriptError;
using automation::Variant;

class ClassInstance;
class Interpreter;
struct ClassInfo;
struct ProgramUnit;

// How a statement list ended.
enum class Flow : std::uint8_t { Normal, ExitDo, ExitFor, ExitProcedure };

// A run-time error pinned to the statement it escaped from.
struct PositionedError {
    ScriptError error;
    std::shared_ptr<const Program> program;
    std::string sourceName;
    SourcePos pos;
};

// Where a procedure's locals are: slot 0 is the result of a Function or
// Property Get, then the parameters, the Dim variables and the constants.
struct ProcedureLayout {
    const ProcedureDecl* decl = nullptr;
    ProgramUnit* unit = nullptr;
    const ClassInfo* owner = nullptr;  // null for a global procedure
    bool hasResult = false;
    bool anyByVal = false;  // a parameter is declared ByVal
    std::uint32_t firstParameter = 0;
    std::uint32_t slotCount = 0;
    std::vector<std::uint32_t> nameOfSlot;    // Name::id of each slot
    std::vector<std::string_view> keyOfSlot;  // Name::key of each slot
    std::vector<std::uint8_t> constantSlot;   // bytes, not bits: read on every write of a local
    struct Initial {
        std::uint32_t slot;
        const VarDecl* array;  // a Dim with bounds or `()`
        const ConstDecl* constant;
    };
    std::vector<Initial> initials;

    // Slot of a name id, or -1.
    std::int32_t slotOf(std::uint32_t nameId) const noexcept {
        for (std::size_t i = 0; i < nameOfSlot.size(); ++i) {
            if (nameOfSlot[i] == nameId) return static_cast<std::int32_t>(i);
        }
        return -1;
    }
};

// One member of a script class as its objects expose it.
struct ClassMember {
    std::string_view name;  // as declared
    Visibility visibility = Visibility::Public;
    std::int32_t field = -1;  // index of a variable
    const Variant* constant = nullptr;
    const ProcedureLayout* method = nullptr;  // Sub or Function
    const ProcedureLayout* get = nullptr;
    const ProcedureLayout* let = nullptr;
    const ProcedureLayout* set = nullptr;
};

struct ClassInfo {
    const ClassDecl* decl = nullptr;
    ProgramUnit* unit = nullptr;
    std::vector<ClassMember> members;        // DispId n is members[n - 1]
    std::vector<std::int32_t> memberOfName;  // by Name::id of the unit's program: index or -1
    std::unordered_map<std::string, std::int32_t, automation::AsciiCaseInsensitiveHash,
                       automation::AsciiCaseInsensitiveEqual>
        memberByName;
    std::deque<Variant> constants;
    std::vector<const VarDecl*> fields;
    std::int32_t defaultMember = -1;
    const ProcedureLayout* initialize = nullptr;
    const ProcedureLayout* terminate = nullptr;
};

// An entry of the global namespace. Entries never move and are only removed
// by reset(), so pointers to them can be cached. A global that
// resetToBaseline() takes away stays as an absent entry, so that the sites
// bound to it find it again when a later text defines the name anew (the
// same templates run again and again on one baseline). An absent entry still
// tells what defined it last, read only by Interpreter::define(), which makes
// it new again unless it is defined as that same procedure.
struct GlobalEntry {
    enum class Kind : std::uint8_t { Variable, Constant, Procedure, Class, Object };
    Kind kind = Kind::Variable;
    std::string name;  // as first written
    Variant value;     // Variable, Constant, Object
    const ProcedureLayout* procedure = nullptr;
    const ClassInfo* classInfo = nullptr;
    std::shared_ptr<ProgramUnit> unit;  // keeps the procedure's or class's code alive
    std::uint32_t namedItemFlags = 0;
    bool baseline = false;      // part of the state resetToBaseline() returns to
    bool present = true;        // false: taken away; the name is not defined
    bool hidesBuiltin = false;  // the name is also a built-in's (kept while absent)
};

// What an identifier site means.
struct Binding {
    enum class Kind : std::uint8_t {
        Unresolved,
        Local,     // index: slot
        Member,    // index: member of the class of Me
        Global,    // entry (while it is present)
        Builtin,   // builtin (checked against the global generation)
        Constant,  // constant: an intrinsic constant (checked likewise)
        Special,   // index: SpecialFunction
    };
    Kind kind = Kind::Unresolved;
    std::uint32_t index = 0;
    std::uint64_t generation = 0;
    GlobalEntry* entry = nullptr;
    const runtime::BuiltinDescriptor* builtin = nullptr;
    const Variant* constant = nullptr;
};

enum class SpecialFunction : std::uint32_t { Eval, Execute, ExecuteGlobal, GetRef };

// The member id found at a member site for the last member table seen there
// (Dispatch::memberTable(): a script class's ClassInfo, a DispatchObject's
// description). Objects without a shared table are asked every time.
struct MemberSiteCache {
    const void* table = nullptr;
    automation::DispId id = automation::kDispIdUnknown;
};

// One Program as an engine runs it.
struct ProgramUnit {
    std::shared_ptr<const Program> program;
    std::string sourceName;
    bool dynamicNames = false;                 // Execute / Eval code: names resolved by text
    std::vector<Binding> bindings;             // by IdentifierExpr::site
    std::vector<MemberSiteCache> memberSites;  // by MemberExpr::site
    std::deque<ProcedureLayout> layouts;
    std::vector<const ProcedureLayout*> globalProcedures;  // in Program::procedures() order
    std::vector<std::unique_ptr<ClassInfo>> classes;       // in Program::classes() order
    // The global entry of each declaration defineDeclarations() made, in its
    // order, and the life of the globals they belong to.
    std::size_t declarationCount = 0;
    std::vector<GlobalEntry*> declaredEntries;
    std::uint64_t declaredEntriesOf = 0;
};

// The entries of a named item and of one of its events' handler, as the host
// fires that event run after run. An entry may be absent (taken away by a
// return to the baseline; the user checks `present`); null is a name the
// globals did not hold when the site was resolved, which stays true until a
// global is added (Interpreter::globalNames_). The texts never change once
// the site is made, so a call may name its source by handlerName.
struct EventSite {
    std::string item;
    std::string event;
    std::string handlerName;  // item_event
    GlobalEntry* source = nullptr;
    GlobalEntry* handler = nullptr;
    std::uint64_t resolvedAt = 0;  // globalNames_ when source and handler were found
};

// A value found by name: a variable's storage or a fixed value.
struct NameRef {
    enum class Kind : std::uint8_t { None, Variable, Constant, Procedure, Member, Class, Builtin, Special };
    Kind kind = Kind::None;
    Variant* variable = nullptr;  // Variable; also Constant (read-only)
    const ProcedureLayout* procedure = nullptr;
    ClassInstance* self = nullptr;  // Member: the object
    std::int32_t member = -1;
    const ClassInfo* classInfo = nullptr;
    const runtime::BuiltinDescriptor* builtin = nullptr;
    SpecialFunction special = SpecialFunction::Eval;
    GlobalEntry* entry = nullptr;  // set when the name is a global
};

// One activation: the global code of a text, a procedure, or Execute / Eval code.
struct Frame {
    ProgramUnit* unit = nullptr;
    const ProcedureLayout* layout = nullptr;  // null for global code
    Variant* slots = nullptr;
    ClassInstance* self = nullptr;  // Me
    Frame* scope = this;            // whose variables the code sees (Execute / Eval: the caller's)
    std::unique_ptr<std::deque<std::pair<std::string, Variant>>> implicitLocals;
    std::vector<Variant> withObjects;
    bool resumeNext = false;
};

// The arrays whose elements a call passes by reference, locked until the
// call returns (a ByRef parameter must not outlive its element). Most calls
// lock none: their list is not even made.
class ArrayLocks {
public:
    ArrayLocks() = default;
    ArrayLocks(const ArrayLocks&) = delete;
    ArrayLocks& operator=(const ArrayLocks&) = delete;
    ~ArrayLocks() { unlockAll(); }

    void lock(automation::VariantArray& array) {
        if (!locked_) locked_.emplace();
        locked_->push_back(&array);
        array.lock();
    }
    void unlockAll() noexcept {
        if (!locked_) return;
        for (auto* array : *locked_) array->unlock();
        locked_->clear();
    }

private:
    std::optional<std::vector<automation::VariantArray*>> locked_;
};

// Small argument vectors live on the stack, made only as far as they are
// filled (most calls pass one or two). reserve() should count every push()
// that follows (an indexed assignment pushes its value after the indices,
// so it reserves one more than the call has arguments); a push past it
// moves the values to the heap rather than writing past the room. Until
// then the buffer holds nothing else to set up or give up.
class ArgumentBuffer {
public:
    ArgumentBuffer() = default;
    ArgumentBuffer(const ArgumentBuffer&) = delete;
    ArgumentBuffer& operator=(const ArgumentBuffer&) = delete;
    ~ArgumentBuffer() {
        if (!heap_) std::destroy_n(inlineValues(), size_);
    }

    void reserve(std::size_t count) {
        if (heap_) {
            heap_.reset();
        } else {
            std::destroy_n(inlineValues(), size_);
        }
        if (count > kInline) heap_ = std::make_unique<Variant[]>(count);
        capacity_ = count;
        size_ = 0;
    }
    Variant& push() {
        if (size_ >= capacity_) grow();
        if (heap_) return heap_[size_++];
        Variant* slot = ::new (static_cast<void*>(inlineValues() + size_)) Variant();
        ++size_;
        return *slot;
    }
    ArrayLocks& locks() noexcept { return locks_; }
    std::span<const Variant> view() noexcept { return mutableView(); }
    std::span<Variant> mutableView() noexcept {
        return heap_ ? std::span<Variant>(heap_.get(), size_) : std::span<Variant>(inlineValues(), size_);
    }

private:
    static constexpr std::size_t kInline = 6;
    Variant* inlineValues() noexcept { return std::launder(reinterpret_cast<Variant*>(inline_)); }
    // Nothing refers to a value of the buffer while it is filled (a ByRef
    // argument refers to the caller's variable, never to another argument),
    // so the values may move.
    void grow() {
        const std::size_t capacity = std::max<std::size_t>(kInline + 1, capacity_ * 2);
        auto moved = std::make_unique<Variant[]>(capacity);
        Variant* values = heap_ ? heap_.get() : inlineValues();
        for (std::size_t i = 0; i < size_; ++i) moved[i] = std::move(values[i]);
        if (!heap_) std::destroy_n(inlineValues(), size_);
        heap_ = std::move(moved);
        capacity_ = capacity;
    }
    // Declared first, so the locks outlive the references to the elements.
    ArrayLocks locks_;
    alignas(Variant) std::byte inline_[kInline * sizeof(Variant)];
    std::unique_ptr<Variant[]> heap_;  // the values once they are past the inline room
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

// The object a value holds, for a member access: requireObject() without a
// call for the usual case, an object that is not Nothing.
inline automation::Dispatch& objectIn(const Variant& value) {
    const Variant& v = value.deref();
    if (v.isObject()) {
        if (automation::Dispatch* object = v.object().get()) return *object;
    }
    return automation::requireObject(value);
}

// The order of two values that need no conversion to be compared: two
// strings (by their bytes: the interpreter compares text in binary mode) or
// two whole numbers of the Integer or Long subtype. False for every other
// pair, which automation::compareValues() orders; for these two it answers
// the same, only after the checks of every kind of operand.
[[gnu::always_inline]] inline bool orderWithoutConversion(const Variant& left, const Variant& right, int& order) {
    using automation::VarType;
    const Variant& a = left.deref();
    const Variant& b = right.deref();
    const VarType x = a.type();
    const VarType y = b.type();
    if (x == VarType::String && y == VarType::String) {
        const int compared = a.string().compare(b.string());
        order = (compared > 0) - (compared < 0);
        return true;
    }
    const auto whole = [](VarType type) { return type == VarType::Integer || type == VarType::Long; };
    if (whole(x) && whole(y)) {
        const std::int32_t u = x == VarType::Integer ? a.integer() : a.longValue();
        const std::int32_t v = y == VarType::Integer ? b.integer() : b.longValue();
        order = (u > v) - (u < v);
        return true;
    }
    return false;
}

// A value into storage that may be Empty and no reference: a new slot, an
// argument, a scratch value, a fresh local. Variant's assignment is out of
// line in this library, a call that costs more than the move it makes; an
// Empty Variant holds nothing to give up, so the value is made in its place.
// Anything else goes through the assignment.
[[gnu::always_inline]] inline void moveInto(Variant& storage, Variant&& value) noexcept {
    if (!storage.isReference() && storage.isEmpty()) {
        ::new (static_cast<void*>(&storage)) Variant(std::move(value));
        return;
    }
    storage = std::move(value);
}
// Likewise a value `make` answers, made straight in the storage, neither
// moved nor copied. Only for a maker that cannot fail once it has begun to
// make the value (referenceTo, viewOf, missing): a value that failed half
// made in the storage would be given up twice.
template <class Make>
[[gnu::always_inline]] inline void makeInto(Variant& storage, Make&& make) {
    if (!storage.isReference() && storage.isEmpty()) {
        ::new (static_cast<void*>(&storage)) Variant(make());
        return;
    }
    storage = make();
}
[[gnu::always_inline]] inline void copyInto(Variant& storage, const Variant& value) {
    if (!storage.isReference() && storage.isEmpty()) {
        // A copy that fails (no memory) leaves the storage Empty: the
        // constructor marks it only once the copy is made.
        ::new (static_cast<void*>(&storage)) Variant(value);
        return;
    }
    storage = value;
}

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// Tells objects made by an engine whether it still runs the code they need.
struct EngineLife {
    Interpreter* interpreter = nullptr;
    std::uint64_t epoch = 0;  // advanced by reset()
};

class Interpreter {
public:
    Interpreter();
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // --- host-level operations (interpreter.cpp)
    // Defines the program's declarations in the global namespace and runs its
    // global code. Throws PositionedError / ScriptError / ScriptQuit.
    void runGlobalText(const std::shared_ptr<const Program>& program, std::string_view sourceName);
    // The program of an expression for Eval: one assignment whose value is
    // the expression; a syntax error's position refers to the expression.
    static ParseResult parseExpression(std::string_view text);
    // Eval in the global scope, for the host.
    Variant evaluateGlobal(std::string_view expression);
    GlobalEntry* findGlobal(std::string_view name);
    // The site of an item's event, resolved for the globals now; null once
    // the engine keeps kEventSites others (the caller looks the names up).
    const EventSite* eventSite(std::string_view item, std::string_view event);
    void defineNamedItem(std::string_view name, DispatchPtr object, std::uint32_t flags);
    Variant callGlobalProcedure(const GlobalEntry& entry, Arguments arguments);
    void resetState();
    // The baseline: the globals defined now, which resetToBaseline() keeps
    // (see ScriptEngine::markBaseline). False, marking nothing, while a
    // global variable exists (its value could not be restored).
    bool markBaseline();
    // Back to the baseline; false (the state then is unspecified, only
    // resetState() or the destructor may follow) when there is none or a
    // later text redefined one of its names.
    bool resetToBaseline();

    runtime::RuntimeContext& runtime() noexcept { return runtime_; }
    std::int32_t recursionLimit = ScriptEngine::kDefaultRecursionLimit;
    // When set, a script still running at that moment is stopped (see
    // TimeLimitExceeded); the clock is read every kDeadlineCheckInterval blocks.
    std::optional<std::chrono::steady_clock::time_point> deadline;
    DeadlineKind deadlineKind = DeadlineKind::Script;
    const std::shared_ptr<EngineLife>& life() const noexcept { return life_; }

    // --- calls (procedure_calls.cpp)
    // Runs a script procedure; `self` is Me for a class procedure. With
    // `argumentsExpire`, the arguments are the caller's own buffer, dropped
    // after the call: a value passed ByVal, or one that is no variable, is
    // moved into the parameter instead of copied.
    Variant invokeProcedure(const ProcedureLayout& procedure, ClassInstance* self, Arguments arguments,
                            bool argumentsExpire = false);
    // A Property Let / Set: the value is the last argument.
    void invokePropertyPut(const ProcedureLayout& procedure, ClassInstance* self, Arguments arguments);
    DispatchPtr newInstance(const ClassInfo& info, const std::shared_ptr<ProgramUnit>& unit);
    // The program of a text for Execute / Eval; a syntax error becomes a run-time error.
    static std::shared_ptr<const Program> programForRun(std::string_view text);
    // Nesting of script calls in progress (host calls check it before reset()).
    std::int32_t depth() const noexcept { return depth_; }

    // --- Class_Terminate (terminators.cpp)
    // An object of a script class lost its last reference. Its Class_Terminate
    // runs at once when no script code is running, else at the next safe point.
    void terminateLater(DispatchPtr object);
    // Runs the terminators that wait for a safe point. Safe points are the
    // places where script code could run anyway: between statements, when a
    // procedure or an object is called and when a procedure returns. There no
    // container (variable, array, dictionary, a host's collection) is half
    // changed, so a terminator that changes the container which released its
    // object finds it consistent.
    void runPendingTerminators();
    // Receives the errors that end a Class_Terminate (the script goes on).
    std::function<void(const PositionedError&)> terminatorErrors;

    // --- expression support used by ClassInstance
    static Variant indexValue(const Variant& value, Arguments indices);

private:
    friend class ClassInstance;
    struct DepthGuard;

    // --- units and globals (interpreter.cpp)
    std::shared_ptr<ProgramUnit> unitFor(const std::shared_ptr<const Program>& program, std::string_view sourceName,
                                         bool dynamicNames);
    std::shared_ptr<ProgramUnit> makeUnit(const std::shared_ptr<const Program>& program, std::string_view sourceName,
                                          bool dynamicNames);
    void defineDeclarations(const std::shared_ptr<ProgramUnit>& unit);
    GlobalEntry& globalSlot(std::string_view key, std::string_view text);
    // Makes an entry found by name (or kept) present and defined by this text;
    // `procedure`: the global procedure the caller defines it as.
    GlobalEntry& define(GlobalEntry& entry, std::string_view text, const ProcedureLayout* procedure = nullptr);
    static void takeAway(GlobalEntry& entry) noexcept;
    void runFrameBody(Frame& frame, StmtList body);

    // --- names (names.cpp)
    // The variable or constant an identifier site already bound to a local
    // slot, a present global or an intrinsic constant (vbCrLf, which no
    // global has hidden since) names, without making a NameRef: most reads
    // are of these. Null for anything else; resolveIdentifier() then decides.
    const Variant* boundValue(const IdentifierExpr& id, const Frame& frame) const noexcept {
        if (frame.unit->dynamicNames) return nullptr;
        const Binding& binding = frame.unit->bindings[id.site];
        if (binding.kind == Binding::Kind::Local) return &frame.slots[binding.index];
        if (binding.kind == Binding::Kind::Global && binding.entry->present &&
            binding.entry->kind != GlobalEntry::Kind::Procedure && binding.entry->kind != GlobalEntry::Kind::Class)
            return &binding.entry->value;
        if (binding.kind == Binding::Kind::Constant && binding.generation == generation_) return binding.constant;
        return nullptr;
    }
    // Likewise the variable (never a constant) such a site names, for a
    // ByRef argument or a write.
    Variant* boundVariable(const IdentifierExpr& id, const Frame& frame) const noexcept {
        if (frame.unit->dynamicNames) return nullptr;
        const Binding& binding = frame.unit->bindings[id.site];
        if (binding.kind == Binding::Kind::Local)
            return frame.layout->constantSlot[binding.index] ? nullptr : &frame.slots[binding.index];
        if (binding.kind == Binding::Kind::Global && binding.entry->present &&
            binding.entry->kind == GlobalEntry::Kind::Variable)
            return &binding.entry->value;
        return nullptr;
    }
    // The script procedure a call site already bound to a present global
    // procedure names, when the call gives it as many arguments as it has:
    // such a call goes straight in, without a NameRef. Null for anything
    // else; resolveCallee() and callNamed() then decide.
    const ProcedureLayout* boundProcedure(const IdentifierExpr& id, const Frame& frame,
                                          std::size_t argumentCount) const noexcept {
        if (frame.unit->dynamicNames) return nullptr;
        const Binding& binding = frame.unit->bindings[id.site];
        if (binding.kind != Binding::Kind::Global || !binding.entry->present ||
            binding.entry->kind != GlobalEntry::Kind::Procedure)
            return nullptr;
        const ProcedureLayout* procedure = binding.entry->procedure;
        return procedure->decl->parameters.size() == argumentCount ? procedure : nullptr;
    }
    // The built-in function a call site already bound to one names (no
    // global has hidden the name since), unless the call is of the
    // function's own name inside it. Null for anything else.
    const runtime::BuiltinDescriptor* boundBuiltin(const IdentifierExpr& id, const Frame& frame) const noexcept {
        if (frame.unit->dynamicNames) return nullptr;
        const Binding& binding = frame.unit->bindings[id.site];
        if (binding.kind != Binding::Kind::Builtin || binding.generation != generation_) return nullptr;
        if (frame.layout != nullptr && frame.layout->hasResult && id.name.id == frame.layout->decl->name.id)
            return nullptr;
        return binding.builtin;
    }
    NameRef resolveIdentifier(const IdentifierExpr& id, Frame& frame);
    NameRef resolveName(const Name& name, Frame& frame);
    NameRef resolveCallee(const IdentifierExpr& id, Frame& frame);
    NameRef resolveByText(std::string_view key, std::string_view text, Frame& frame);
    NameRef resolveGlobalOrBuiltin(std::string_view key, std::string_view text, std::uint64_t* generationOut);
    NameRef fromBinding(const Binding& binding, Frame& frame);
    // Storage of a variable for writing (implicit declaration, Option Explicit).
    Variant& variableForWrite(const NameRef& ref, std::string_view key, std::string_view text, Frame& frame);
    Variant& declareImplicit(std::string_view key, std::string_view text, Frame& frame);
    [[noreturn]] static void raiseUndefined();

    // --- expressions (expressions.cpp)
    // Literals and names bound to variables, most operands, are read where
    // they are asked for; every other expression goes to evalNode().
    const Variant& eval(const Expr& expr, Frame& frame, Variant& scratch) {
        if (expr.kind == ExprKind::Literal) return *expr.as<LiteralExpr>().prebuilt;
        if (expr.kind == ExprKind::Identifier) {
            if (const Variant* bound = boundValue(expr.as<IdentifierExpr>(), frame)) return bound->deref();
        }
        return evalNode(expr, frame, scratch);
    }
    // The value of a literal or of a name bound to a variable or constant,
    // read where it is; null for an expression that must be evaluated.
    const Variant* plainValue(const Expr& expr, const Frame& frame) const noexcept {
        if (expr.kind == ExprKind::Literal) return expr.as<LiteralExpr>().prebuilt;
        if (expr.kind == ExprKind::Identifier) {
            if (const Variant* bound = boundValue(expr.as<IdentifierExpr>(), frame)) return &bound->deref();
        }
        return nullptr;
    }
    // eval() for the expression a statement or a condition works on: a call
    // or a member read, most of those, goes straight to its evaluator
    // rather than through evalNode()'s dispatch, a call level each of them
    // would pay for.
    [[gnu::always_inline]] const Variant& evalWhole(const Expr& expr, Frame& frame, Variant& scratch) {
        if (expr.kind == ExprKind::Call) {
            if (stackExhausted(stackLimit_)) throw ScriptError(automation::RuntimeError::OutOfStackSpace);
            evalCall(expr.as<CallExpr>(), frame, scratch);
            return scratch;
        }
        if (expr.kind == ExprKind::Member) {
            if (stackExhausted(stackLimit_)) throw ScriptError(automation::RuntimeError::OutOfStackSpace);
            const auto& member = expr.as<MemberExpr>();
            evalMember(*member.object, member.member, member.site, frame, {}, automation::kInvokeValue, scratch);
            return scratch;
        }
        return eval(expr, frame, scratch);
    }
    const Variant& evalNode(const Expr& expr, Frame& frame, Variant& scratch);
    void evalRareNode(const Expr& expr, Frame& frame, Variant& scratch);
    Variant evalValue(const Expr& expr, Frame& frame);
    // The value as an object for Set and member access: the object itself, not its default value.
    const Variant& evalIdentifier(const IdentifierExpr& id, Frame& frame, Variant& scratch);
    void evalMember(const Expr& objectExpr, const Name& member, std::uint32_t site, Frame& frame, Arguments arguments,
                    automation::InvokeFlags flags, Variant& result);
    void evalCall(const CallExpr& call, Frame& frame, Variant& result);
    void evalOtherCall(const CallExpr& call, Frame& frame, Variant& result);
    void callTarget(const Expr& target, std::span<const Argument> args, Frame& frame, Variant& result, bool statement);
    void evalBinary(const BinaryExpr& binary, Frame& frame, Variant& result);
    Variant applyBinary(const BinaryExpr& binary, const Variant& left, const Variant& right, Frame& frame);
    bool appendConcatenation(const Expr& expr, Frame& frame, std::string& text);
    bool appendOperand(const Expr& expr, Frame& frame, std::string& text);
    // Most conditions are a comparison, `Is`, `Not` or `And` / `Or` of
    // Booleans: those are decided without making their Boolean value, in the
    // order and with the conversions evalBinary() and evalNode() apply. The
    // choice is made where the condition stands (every If asks it).
    bool evalCondition(const Expr& expr, Frame& frame) {
        if (expr.kind == ExprKind::Binary) {
            switch (expr.as<BinaryExpr>().op) {
            case BinaryOp::Equal:
            case BinaryOp::NotEqual:
            case BinaryOp::Less:
            case BinaryOp::Greater:
            case BinaryOp::LessEqual:
            case BinaryOp::GreaterEqual:
            case BinaryOp::Is:
            case BinaryOp::And:
            case BinaryOp::Or: return binaryCondition(expr.as<BinaryExpr>(), frame);
            default: break;
            }
        }
        return valueCondition(expr, frame);
    }
    bool valueCondition(const Expr& expr, Frame& frame);
    bool binaryCondition(const BinaryExpr& binary, Frame& frame);
    bool evaluatedBinaryCondition(const BinaryExpr& binary, Frame& frame);
    bool decideCondition(const BinaryExpr& binary, const Variant& left, const Variant& right, Frame& frame);
    bool conditionOfOperatorValue(const BinaryExpr& binary, const Variant& left, const Variant& right, Frame& frame);
    automation::CompareOptions comparisonOptions(const BinaryExpr& binary, Frame& frame);
    std::optional<int> comparisonOrder(const BinaryExpr& binary, const Variant& left, const Variant& right,
                                       Frame& frame);
    bool conditionAt(const Expr& condition, Frame& frame);
    const Variant& withObject(std::int32_t depth, Frame& frame);
    bool isLiteralOperand(const Expr& expr, Frame& frame);

    // --- calls (procedure_calls.cpp)
    // Reserves `extra` slots after the arguments for the caller to push (an
    // indexed assignment's value).
    void buildArguments(std::span<const Argument> args, Frame& frame, ArgumentBuffer& buffer, bool references,
                        std::size_t extra = 0);
    // One argument into its slot, which must be new (a value is made in it):
    // with `references`, a variable or an array element (its array locked in
    // `locks`) as a reference to it, else the value.
    void buildArgument(const Argument& argument, Frame& frame, Variant& slot, bool references, ArrayLocks& locks);
    // A call of a global script procedure whose arguments are built
    // straight into its parameters; the caller has checked that their
    // numbers agree. The result goes to `result` once the body has run (an
    // error leaves it as it was), so it must be storage no script code sees
    // during the call: a scratch value or a new argument slot.
    void callProcedureInPlace(const ProcedureLayout& procedure, std::span<const Argument> args, Frame& frame,
                              Variant& result);
    void callNamed(const NameRef& ref, std::span<const Argument> args, Frame& frame, Variant& result, bool statement,
                   bool hasParens);
    // A member of a host object (or a script class's, by id), called where
    // it is asked for: a call level of its own costs every host call.
    void invokeObject(automation::Dispatch& object, automation::DispId id, automation::InvokeFlags flags,
                      Arguments arguments, Variant& result) {
        atSafePoint();
        const automation::HResult outcome = object.invoke(id, flags, arguments, result, invokeError_);
        if (automation::succeeded(outcome)) return;
        invokeFailed(object, id, flags, arguments, result, outcome);
    }
    // What a failed invoke leaves to do: an indexed read of a property
    // without parameters, or the error. Takes what the call wrote to
    // invokeError_, leaving it clear.
    void invokeFailed(automation::Dispatch& object, automation::DispId id, automation::InvokeFlags flags,
                      Arguments arguments, Variant& result, automation::HResult outcome);
    // The member id of `member` at a member site: the one found there last
    // while the object's type is the one seen then (inline, as every member
    // access asks), else a look-up by name.
    automation::DispId memberIdAt(automation::Dispatch& object, const Name& member, std::uint32_t site, Frame& frame) {
        MemberSiteCache& cache = frame.unit->memberSites[site];
        const void* table = object.memberTable();
        if (table != nullptr && cache.table == table) return cache.id;
        return lookUpMemberId(object, member, table, cache);
    }
    static automation::DispId lookUpMemberId(automation::Dispatch& object, const Name& member, const void* table,
                                             MemberSiteCache& cache);
    void callSpecial(SpecialFunction function, std::span<const Argument> args, Frame& frame, Variant& result);
    Variant runExecute(std::string_view text, Frame& frame, bool global);
    Variant runEval(std::string_view text, Frame& frame);
    Variant runEvalIn(std::string_view text, Frame* scope, const std::string& sourceName);
    Variant makeFunctionReference(std::string_view name);
    Variant runProcedure(const ProcedureLayout& procedure, ClassInstance* self, Arguments arguments,
                         bool argumentsExpire);
    // The body of a procedure on its slots, the parameters filled in (the
    // caller holds the DepthGuard); its result (Empty for a Sub) goes to
    // `result` when the body has run.
    void runBody(const ProcedureLayout& procedure, ClassInstance* self, Variant* slots, Variant& result);

    // --- Class_Terminate (terminators.cpp)
    void atSafePoint() {
        if (!pendingTerminations_.empty()) runPendingTerminators();
    }
    bool runningCode() const noexcept { return depth_ > 0 || globalCodeRuns_ > 0; }
    void runTerminator(ClassInstance& object);
    // For reset(): every waiting terminator runs; a host's exception (a
    // runner's quit request) cannot stop the others.
    void runPendingTerminatorsToTheEnd() noexcept;

    // --- statements (statements.cpp)
    Flow execBlock(StmtList statements, Frame& frame);
    Flow execStatement(const Stmt& stmt, Frame& frame);
    void execCall(const CallStmt& call, Frame& frame);
    void execAssign(const Expr& target, const Expr& valueExpr, Frame& frame, bool isSet);
    bool tryAppendInPlace(const AssignStmt& assign, Frame& frame);
    void appendToVariable(const Expr& operand, Variant& storage, Frame& frame);
    void assignTo(const Expr& target, Variant value, Frame& frame, bool isSet);
    void storeVariable(Variant& storage, Variant value, bool readOnly);
    Flow execIf(const IfStmt& stmt, Frame& frame);
    Flow execSelect(const SelectStmt& stmt, Frame& frame);
    Flow execFor(const ForStmt& stmt, Frame& frame);
    Flow execForEach(const ForEachStmt& stmt, Frame& frame);
    Flow execDo(const DoStmt& stmt, Frame& frame);
    Flow execWhile(const WhileStmt& stmt, Frame& frame);
    Flow execWith(const WithStmt& stmt, Frame& frame);
    void execReDim(const ReDimStmt& stmt, Frame& frame);
    void execErase(const EraseStmt& stmt, Frame& frame);
    void handleResumedError(const ScriptError& error);

public:
    // The Err object's state, read and written by the Err object and the
    // statement loop.
    struct ErrState {
        std::int32_t number = 0;
        std::string description;
        std::string source;
        std::string helpFile;
        std::int32_t helpContext = 0;
        // Help fields given to Err.Raise, taken over when its error is caught.
        std::int32_t pendingNumber = 0;
        std::string pendingHelpFile;
        std::int32_t pendingHelpContext = 0;
        void clear() {
            number = 0;
            description.clear();
            source.clear();
            helpFile.clear();
            helpContext = 0;
        }
    };
    ErrState err;

private:
    std::unordered_map<std::string, GlobalEntry, StringHash, std::equal_to<>> globals_;  // by folded name
    std::uint64_t globalsLife_ = 1;  // advanced whenever globals_ is emptied: kept entry pointers die
    std::uint64_t globalNames_ = 1;  // advanced whenever globals_ gains a name or is emptied
    std::unordered_map<const Program*, std::shared_ptr<ProgramUnit>> units_;
    UnitCache dynamicUnits_;        // Execute in a procedure of texts that declare procedures or classes
    std::uint64_t generation_ = 1;  // advanced whenever a global hides a built-in name
    // Since markBaseline(): the globals defined after it, and whether a
    // definition replaced a baseline global.
    bool baselineMarked_ = false;
    bool baselineChanged_ = false;
    std::vector<GlobalEntry*> transientGlobals_;
    std::int32_t depth_ = 0;
    std::int32_t globalCodeRuns_ = 0;  // runGlobalText() calls in progress
    // Objects whose Class_Terminate waits for a safe point, in release order.
    std::deque<DispatchPtr> pendingTerminations_;
    bool runningTerminators_ = false;
    // stackLimit() of the thread running the outermost call, read once per
    // call from outside rather than on every step.
    std::uintptr_t stackLimit_ = 0;
    std::uint32_t blocksSinceDeadlineCheck_ = 0;
    runtime::RuntimeContext runtime_;
    // Where a host call writes what its failure tells (invokeObject()): one
    // for the engine, clear between calls, as only a failing call writes it
    // and invokeFailed() takes it at once. A call of its own cost every host
    // call the making and the dropping of two strings. A call made while
    // another is under way (a script class's member, run by this engine)
    // has its failure taken before the outer call can fail.
    automation::ErrorInfo invokeError_;
    std::shared_ptr<EngineLife> life_;
    DispatchPtr errObject_;
    GlobalEntry* errEntry_ = nullptr;  // the Err object's entry, made by resetState()
    std::string foldBuffer_;           // findGlobal()'s folded name
    // The names findGlobal() was asked last, as the host wrote them, and
    // their entries, while the globals they belong to live.
    struct AskedName {
        std::string text;
        GlobalEntry* entry = nullptr;
    };
    std::array<AskedName, 4> askedNames_;
    std::size_t nextAskedName_ = 0;
    std::uint64_t askedNamesOf_ = 0;
    // The events the host fired (a few, the same for every run), in a deque
    // so that a site stays where it is while its handler runs.
    static constexpr std::size_t kEventSites = 8;
    std::deque<EventSite> eventSites_;
};

// Thrown when a script runs past the engine's deadline. It is no script
// error: On Error Resume Next cannot catch it, so it ends every call in
// progress and reaches the host, which reports it where the script was: at
// the innermost statement in progress (the loop that ran too long).
struct TimeLimitExceeded {
    std::shared_ptr<const Program> program;  // null until a statement is found
    std::string sourceName;
    SourcePos pos;
};
inline constexpr std::uint32_t kDeadlineCheckInterval = 256;

// Folded lookup key of a name given by the host.
std::string foldName(std::string_view name);

// Whether a name (folded key and text as written) means a built-in function,
// constant or special function when no global hides it.
bool namesBuiltin(std::string_view key, std::string_view text);

// The Err object of an interpreter.
DispatchPtr makeErrObject(Interpreter& interpreter);

}  // namespace qm::vbscript::detail

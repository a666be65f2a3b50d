// Expressions.
//
// eval() answers a reference: to the variable itself when the expression is a
// plain variable (no copy of its string or array), to the value the Program
// made once for a literal, else to `scratch`. The reference is read before
// anything else runs, except for the left operand of a binary operator, which
// is read when the operator applies (after the right operand was evaluated);
// variables never move, so that reference stays valid.

#include <optional>
#include <string>
#include <utility>

#include "class_instance.h"
#include "qm/automation/script_memory.h"
#include "interpreter.h"
#include "left_chain.h"
#include "stack_guard.h"

namespace qm::vbscript::detail {

using automation::InvokeFlags;
using automation::RuntimeError;
using automation::VarType;

Variant literalValue(const LiteralValue& literal) {
    switch (literal.type) {
    case LiteralType::Empty: return Variant();
    case LiteralType::Null: return Variant::null();
    case LiteralType::Nothing: return Variant::nothing();
    case LiteralType::Boolean: return Variant::ofBoolean(literal.boolean);
    case LiteralType::Integer: return Variant::ofInteger(static_cast<std::int16_t>(literal.integer));
    case LiteralType::Long: return Variant::ofLong(literal.integer);
    case LiteralType::Double: return Variant::ofDouble(literal.number);
    case LiteralType::String: return Variant::ofString(std::string(literal.text));
    case LiteralType::Date: return Variant::ofDate(automation::Date{literal.number});
    }
    return Variant();
}

Variant Interpreter::indexValue(const Variant& value, Arguments indices) {
    const Variant& v = value.deref();
    if (v.isArray()) {
        std::int32_t at[8];
        std::vector<std::int32_t> many;
        std::int32_t* positions = at;
        if (indices.size() > 8) {
            many.resize(indices.size());
            positions = many.data();
        }
        for (std::size_t i = 0; i < indices.size(); ++i) positions[i] = automation::toLong(indices[i]);
        return v.array().at(std::span<const std::int32_t>(positions, indices.size()));
    }
    if (v.isObject()) {
        automation::Dispatch& object = automation::requireObject(v);
        DispatchPtr keep(&object);
        return automation::invokeMember(object, automation::kDispIdValue, automation::kInvokeValue, indices);
    }
    throw ScriptError(RuntimeError::TypeMismatch);
}

Variant Interpreter::evalValue(const Expr& expr, Frame& frame) {
    Variant scratch;
    const Variant& value = eval(expr, frame, scratch);
    if (&value == &scratch) return scratch;
    return value;
}

const Variant& Interpreter::withObject(std::int32_t depth, Frame& frame) {
    if (depth < 0 || static_cast<std::size_t>(depth) >= frame.withObjects.size()) {
        throw ScriptError(RuntimeError::InvalidOrUnqualifiedReference);
    }
    return frame.withObjects[static_cast<std::size_t>(depth)];
}

const Variant& Interpreter::evalIdentifier(const IdentifierExpr& id, Frame& frame, Variant& scratch) {
    if (const Variant* bound = boundValue(id, frame)) return bound->deref();
    const NameRef ref = resolveIdentifier(id, frame);
    switch (ref.kind) {
    case NameRef::Kind::Variable:
    case NameRef::Kind::Constant: return ref.variable->deref();
    case NameRef::Kind::None:
        if (frame.unit->program->optionExplicit()) raiseUndefined();
        scratch = Variant();
        return scratch;
    default: callNamed(ref, {}, frame, scratch, false, false); return scratch;
    }
}

const Variant& Interpreter::evalNode(const Expr& expr, Frame& frame, Variant& scratch) {
    if (stackExhausted(stackLimit_)) throw ScriptError(RuntimeError::OutOfStackSpace);
    switch (expr.kind) {
    case ExprKind::Literal: return *expr.as<LiteralExpr>().prebuilt;
    case ExprKind::Identifier: return evalIdentifier(expr.as<IdentifierExpr>(), frame, scratch);
    case ExprKind::Member: {
        const auto& member = expr.as<MemberExpr>();
        evalMember(*member.object, member.member, member.site, frame, {}, automation::kInvokeValue, scratch);
        return scratch;
    }
    case ExprKind::WithMember: {
        const auto& member = expr.as<WithMemberExpr>();
        evalMember(expr, member.member, member.site, frame, {}, automation::kInvokeValue, scratch);
        return scratch;
    }
    case ExprKind::Call: evalCall(expr.as<CallExpr>(), frame, scratch); return scratch;
    case ExprKind::New:
    case ExprKind::Me:
    case ExprKind::Unary: evalRareNode(expr, frame, scratch); return scratch;
    case ExprKind::Binary: evalBinary(expr.as<BinaryExpr>(), frame, scratch); return scratch;
    }
    return scratch;
}

// New, Me and the unary operators, into `scratch`. Apart from evalNode(),
// whose frame every expression pays for.
[[gnu::noinline]] void Interpreter::evalRareNode(const Expr& expr, Frame& frame, Variant& scratch) {
    switch (expr.kind) {
    case ExprKind::New: {
        const auto& created = expr.as<NewExpr>();
        const NameRef ref = resolveName(created.className, frame);
        if (ref.kind != NameRef::Kind::Class) throw ScriptError(RuntimeError::ClassNotDefined);
        scratch = Variant::ofObject(newInstance(*ref.classInfo, ref.entry->unit));
        return;
    }
    case ExprKind::Me:
        if (frame.self == nullptr) throw ScriptError(RuntimeError::ObjectRequired);
        scratch = frame.self->terminating() ? Variant::nothing() : Variant::ofObject(DispatchPtr(frame.self));
        return;
    case ExprKind::Unary: {
        const auto& unary = expr.as<UnaryExpr>();
        Variant operandScratch;
        const Variant& operand = eval(*unary.operand, frame, operandScratch);
        switch (unary.op) {
        case UnaryOp::Negate: scratch = automation::negate(operand); break;
        case UnaryOp::Plus: scratch = automation::valueOf(operand); break;
        case UnaryOp::Not: scratch = automation::logicalNot(operand); break;
        }
        return;
    }
    default: return;
    }
}

bool Interpreter::isLiteralOperand(const Expr& expr, Frame& frame) {
    if (expr.kind == ExprKind::Literal) {
        const LiteralType type = expr.as<LiteralExpr>().value.type;
        return type != LiteralType::Empty && type != LiteralType::Null && type != LiteralType::Nothing;
    }
    if (expr.kind == ExprKind::Identifier) {
        const auto& id = expr.as<IdentifierExpr>();
        // A site bound to a local slot or a present global answers without a
        // NameRef: every comparison asks this of both its operands.
        if (!frame.unit->dynamicNames) {
            const Binding& binding = frame.unit->bindings[id.site];
            if (binding.kind == Binding::Kind::Local) {
                return frame.layout->constantSlot[binding.index] && !frame.slots[binding.index].isObject();
            }
            if (binding.kind == Binding::Kind::Global && binding.entry->present) {
                const GlobalEntry& entry = *binding.entry;
                return (entry.kind == GlobalEntry::Kind::Constant || entry.kind == GlobalEntry::Kind::Object) &&
                       !entry.value.isObject();
            }
            if (binding.kind == Binding::Kind::Constant && binding.generation == generation_) return true;
        }
        const NameRef ref = resolveIdentifier(id, frame);
        return ref.kind == NameRef::Kind::Constant && !ref.variable->isObject();
    }
    return false;
}

namespace {

// Appends the text of one operand of `&`; answers false for Null (which adds
// nothing).
bool appendText(std::string& out, const Variant& value) {
    const Variant& v = value.deref();
    switch (v.type()) {
    case VarType::String: automation::script_memory::appendText(out, v.string()); return true;
    case VarType::Null: return false;
    case VarType::Empty: return true;
    default: automation::script_memory::appendText(out, automation::toString(v)); return true;
    }
}

}  // namespace

// Appends the text of one operand of `&`; false for Null.
bool Interpreter::appendOperand(const Expr& expr, Frame& frame, std::string& text) {
    if (expr.kind == ExprKind::Literal && expr.as<LiteralExpr>().value.type == LiteralType::String) {
        automation::script_memory::appendText(text, expr.as<LiteralExpr>().value.text);
        return true;
    }
    Variant scratch;
    return appendText(text, evalWhole(expr, frame, scratch));
}

// Appends the text of `expr`, or of every operand of a chain a & b & c,
// leftmost first. False when every operand was Null.
bool Interpreter::appendConcatenation(const Expr& expr, Frame& frame, std::string& text) {
    if (!isConcatenation(expr)) return appendOperand(expr, frame, text);
    const LeftChain chain(expr.as<BinaryExpr>(), [](const BinaryExpr& b) { return b.op == BinaryOp::Concat; });
    bool anyValue = appendOperand(chain.leftmost(), frame, text);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // A right operand is a chain only in parentheses: real nesting.
        const bool value = appendConcatenation(*chain.fromInnermost(i).right, frame, text);
        anyValue = anyValue || value;
    }
    return anyValue;
}

// The value goes to `result`, storage no script code sees (a scratch value or
// a new argument slot), once it is known: an operator's value is stored
// straight there, not returned and moved in.
void Interpreter::evalBinary(const BinaryExpr& binary, Frame& frame, Variant& result) {
    if (binary.op == BinaryOp::Concat) {
        // One buffer for the whole chain; each operand's text is copied in as soon
        // as it is known, so later operands cannot invalidate it.
        std::string text;
        const bool anyValue = appendConcatenation(binary, frame, text);
        result = anyValue ? Variant::ofString(std::move(text)) : Variant::null();
        return;
    }
    // The other operators down the left side apply one after the other; a &
    // chain below them is one operand (it has a looser precedence, so no
    // operator of this chain sits below it again).
    const LeftChain chain(binary, [](const BinaryExpr& b) { return b.op != BinaryOp::Concat; });
    Variant leftScratch;
    const Variant* left = &eval(chain.leftmost(), frame, leftScratch);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const BinaryExpr& operation = chain.fromInnermost(i);
        Variant rightScratch;
        const Variant& right = eval(*operation.right, frame, rightScratch);
        // The operator reads both operands before its value replaces what
        // `result` held (the left operand itself after the first step).
        result = applyBinary(operation, *left, right, frame);
        left = &result;
    }
}

// How a comparison treats a number beside a text: it depends on which
// operands are written as literals (or constants).
automation::CompareOptions Interpreter::comparisonOptions(const BinaryExpr& binary, Frame& frame) {
    automation::CompareOptions options;
    const bool l = isLiteralOperand(*binary.left, frame);
    const bool r = isLiteralOperand(*binary.right, frame);
    options.literal = l && r ? automation::LiteralOperand::Both
                      : l    ? automation::LiteralOperand::Left
                      : r    ? automation::LiteralOperand::Right
                             : automation::LiteralOperand::None;
    return options;
}

// The order of the operands of a comparison; nullopt when one is Null.
std::optional<int> Interpreter::comparisonOrder(const BinaryExpr& binary, const Variant& left, const Variant& right,
                                                Frame& frame) {
    int order;
    if (orderWithoutConversion(left, right, order)) return order;
    return automation::compareValues(left, right, comparisonOptions(binary, frame));
}

namespace {

// A comparison's value: Null when an operand was Null.
template <class Decide>
Variant comparisonValue(std::optional<int> order, Decide decide) {
    if (!order) return Variant::null();
    return Variant::ofBoolean(decide(*order));
}

}  // namespace

// `left op right` for every operator but &.
Variant Interpreter::applyBinary(const BinaryExpr& binary, const Variant& left, const Variant& right, Frame& frame) {
    auto operandOrder = [&] { return comparisonOrder(binary, left, right, frame); };
    switch (binary.op) {
    case BinaryOp::Power: return automation::power(left, right);
    case BinaryOp::Multiply: return automation::multiply(left, right);
    case BinaryOp::Divide: return automation::divide(left, right);
    case BinaryOp::IntDivide: return automation::integerDivide(left, right);
    case BinaryOp::Modulo: return automation::modulo(left, right);
    case BinaryOp::Add: return automation::add(left, right);
    case BinaryOp::Subtract: return automation::subtract(left, right);
    case BinaryOp::Concat: return automation::concatenate(left, right);
    case BinaryOp::Equal: return comparisonValue(operandOrder(), [](int order) { return order == 0; });
    case BinaryOp::NotEqual: return comparisonValue(operandOrder(), [](int order) { return order != 0; });
    case BinaryOp::Less: return comparisonValue(operandOrder(), [](int order) { return order < 0; });
    case BinaryOp::Greater: return comparisonValue(operandOrder(), [](int order) { return order > 0; });
    case BinaryOp::LessEqual: return comparisonValue(operandOrder(), [](int order) { return order <= 0; });
    case BinaryOp::GreaterEqual: return comparisonValue(operandOrder(), [](int order) { return order >= 0; });
    case BinaryOp::Is: return Variant::ofBoolean(automation::isSameObject(left, right));
    case BinaryOp::And: return automation::logicalAnd(left, right);
    case BinaryOp::Or: return automation::logicalOr(left, right);
    case BinaryOp::Xor: return automation::logicalXor(left, right);
    case BinaryOp::Eqv: return automation::equivalence(left, right);
    case BinaryOp::Imp: return automation::implication(left, right);
    }
    return Variant();
}

namespace {

// A value as a condition: Null is false.
bool conditionValue(const Variant& value) {
    const Variant& v = value.deref();
    switch (v.type()) {
    case VarType::Boolean: return v.boolean();
    case VarType::Null: return false;
    default: return automation::toBoolean(v);
    }
}

}  // namespace

// A condition that is no operator evalCondition() decides by itself.
bool Interpreter::valueCondition(const Expr& expr, Frame& frame) {
    if (expr.kind == ExprKind::Unary && expr.as<UnaryExpr>().op == UnaryOp::Not) {
        if (stackExhausted(stackLimit_)) throw ScriptError(RuntimeError::OutOfStackSpace);
        Variant scratch;
        const Variant& operand = evalWhole(*expr.as<UnaryExpr>().operand, frame, scratch).deref();
        if (operand.type() == VarType::Boolean) return !operand.boolean();
        return conditionValue(automation::logicalNot(operand));
    }
    Variant scratch;
    return conditionValue(evalWhole(expr, frame, scratch));
}

// Operands that are literals or bound variables (`s = ""`, `x Is Nothing`)
// are read where they are: no scratch values, and neither can change the
// other, so the order of reading does not matter.
bool Interpreter::binaryCondition(const BinaryExpr& binary, Frame& frame) {
    if (const Variant* left = plainValue(*binary.left, frame)) {
        if (const Variant* right = plainValue(*binary.right, frame))
            return decideCondition(binary, *left, *right, frame);
    }
    return evaluatedBinaryCondition(binary, frame);
}

[[gnu::noinline]] bool Interpreter::evaluatedBinaryCondition(const BinaryExpr& binary, Frame& frame) {
    if (stackExhausted(stackLimit_)) throw ScriptError(RuntimeError::OutOfStackSpace);
    // The left operand is read once the right one is evaluated, as the
    // operator reads it in evalBinary().
    Variant leftScratch;
    const Variant& left = evalWhole(*binary.left, frame, leftScratch);
    Variant rightScratch;
    const Variant& right = evalWhole(*binary.right, frame, rightScratch);
    return decideCondition(binary, left, right, frame);
}

// The condition `left op right` for the operators evalCondition() decides.
// The values of And / Or other than of two Booleans are made apart, so that
// the usual conditions need no temporary value.
[[gnu::always_inline]] inline bool Interpreter::decideCondition(const BinaryExpr& binary, const Variant& left,
                                                                const Variant& right, Frame& frame) {
    auto decide = [&](auto holds) {
        const std::optional<int> order = comparisonOrder(binary, left, right, frame);
        return order && holds(*order);  // a comparison with Null is Null: false
    };
    // Most comparisons ask whether two texts are equal (`s <> ""`): their
    // bytes tell, with no order to find.
    auto sameText = [&](bool& same) {
        const Variant& a = left.deref();
        const Variant& b = right.deref();
        if (!a.isString() || !b.isString()) return false;
        same = a.string() == b.string();
        return true;
    };
    bool same;
    switch (binary.op) {
    case BinaryOp::Equal: return sameText(same) ? same : decide([](int order) { return order == 0; });
    case BinaryOp::NotEqual: return sameText(same) ? !same : decide([](int order) { return order != 0; });
    case BinaryOp::Less: return decide([](int order) { return order < 0; });
    case BinaryOp::Greater: return decide([](int order) { return order > 0; });
    case BinaryOp::LessEqual: return decide([](int order) { return order <= 0; });
    case BinaryOp::GreaterEqual: return decide([](int order) { return order >= 0; });
    case BinaryOp::Is: return automation::isSameObject(left, right);
    case BinaryOp::And:
    case BinaryOp::Or: {
        const Variant& a = left.deref();
        const Variant& b = right.deref();
        if (a.type() == VarType::Boolean && b.type() == VarType::Boolean) {
            return binary.op == BinaryOp::And ? a.boolean() && b.boolean() : a.boolean() || b.boolean();
        }
        return conditionOfOperatorValue(binary, left, right, frame);
    }
    default: return conditionOfOperatorValue(binary, left, right, frame);
    }
}

[[gnu::noinline]] bool Interpreter::conditionOfOperatorValue(const BinaryExpr& binary, const Variant& left,
                                                             const Variant& right, Frame& frame) {
    switch (binary.op) {
    case BinaryOp::And: return conditionValue(automation::logicalAnd(left, right));
    case BinaryOp::Or: return conditionValue(automation::logicalOr(left, right));
    default: return conditionValue(applyBinary(binary, left, right, frame));
    }
}

automation::DispId Interpreter::lookUpMemberId(automation::Dispatch& object, const Name& member, const void* table,
                                               MemberSiteCache& cache) {
    automation::DispId id = automation::kDispIdUnknown;
    if (automation::failed(object.memberId(member.text, id))) {
        throw ScriptError(RuntimeError::ObjectDoesNotSupportMember);
    }
    if (table != nullptr) {
        cache.table = table;
        cache.id = id;
    }
    return id;
}

// Apart from invokeObject(), which every host call runs inline.
[[gnu::noinline]] void Interpreter::invokeFailed(automation::Dispatch& object, automation::DispId id, InvokeFlags flags,
                                                 Arguments arguments, Variant& result, automation::HResult outcome) {
    automation::ErrorInfo error = std::move(invokeError_);
    invokeError_.clear();
    // A property without parameters used with an index: read it, then index
    // the array or object it gives (`dict.Keys(0)`).
    if (outcome == automation::DISP_E_BADPARAMCOUNT && !arguments.empty() &&
        !automation::hasFlag(flags, InvokeFlags::PropertyPut) &&
        !automation::hasFlag(flags, InvokeFlags::PropertyPutRef)) {
        Variant whole;
        automation::ErrorInfo wholeError;
        if (automation::succeeded(object.invoke(id, automation::kInvokeValue, {}, whole, wholeError)) &&
            (whole.isArray() || whole.isObject())) {
            result = indexValue(whole, arguments);
            return;
        }
    }
    throw automation::errorFromFailure(outcome, error);
}

// `object.member`, `.member` (With) and `Me.member`, read or called.
void Interpreter::evalMember(const Expr& objectExpr, const Name& member, std::uint32_t site, Frame& frame,
                             Arguments arguments, InvokeFlags flags, Variant& result) {
    // Me.member works on the object directly: during Class_Terminate there is
    // no reference to hand out.
    if (objectExpr.kind == ExprKind::Me) {
        if (frame.self == nullptr) throw ScriptError(RuntimeError::ObjectRequired);
        const auto& byName = frame.self->info().memberByName;
        const auto found = byName.find(member.text);
        if (found == byName.end()) throw ScriptError(RuntimeError::ObjectDoesNotSupportMember);
        frame.self->get(found->second, arguments, result);
        return;
    }
    Variant scratch;
    const Variant* objectValue;
    if (objectExpr.kind == ExprKind::WithMember) {
        objectValue = &withObject(objectExpr.as<WithMemberExpr>().withDepth, frame);
    } else {
        objectValue = &eval(objectExpr, frame, scratch);
    }
    automation::Dispatch& object = objectIn(*objectValue);
    DispatchPtr keep(&object);  // the call may release the variable that held it
    const automation::DispId id = memberIdAt(object, member, site, frame);
    if (ClassInstance* instance = asClassInstance(object)) {
        const std::int32_t index = memberIndexOf(instance->info(), id);
        if (index < 0) throw ScriptError(RuntimeError::ObjectDoesNotSupportMember);
        instance->get(index, arguments, result);
        return;
    }
    invokeObject(object, id, flags, arguments, result);
}

// A call of what an identifier or a member access names, as an expression
// or (`statement`) as a call statement. Made part of both, which this file
// holds: a call level of its own costs every call.
[[gnu::always_inline]] inline void Interpreter::callTarget(const Expr& target, std::span<const Argument> args,
                                                           Frame& frame, Variant& result, bool statement) {
    if (target.kind == ExprKind::Identifier) {
        const auto& id = target.as<IdentifierExpr>();
        if (const ProcedureLayout* procedure = boundProcedure(id, frame, args.size())) {
            callProcedureInPlace(*procedure, args, frame, result);
            return;
        }
        if (const runtime::BuiltinDescriptor* builtin = boundBuiltin(id, frame)) {
            ArgumentBuffer buffer;
            buildArguments(args, frame, buffer, true);
            moveInto(result, runtime::callBuiltin(*builtin, buffer.view(), runtime_));
            return;
        }
        callNamed(resolveCallee(id, frame), args, frame, result, statement, true);
        return;
    }
    ArgumentBuffer buffer;
    buildArguments(args, frame, buffer, true);
    const InvokeFlags flags = statement ? InvokeFlags::Method : automation::kInvokeValue;
    if (target.kind == ExprKind::Member) {
        const auto& member = target.as<MemberExpr>();
        evalMember(*member.object, member.member, member.site, frame, buffer.view(), flags, result);
    } else {
        const auto& member = target.as<WithMemberExpr>();
        evalMember(target, member.member, member.site, frame, buffer.view(), flags, result);
    }
}

// Most calls in an expression are of a script procedure the site is bound
// to: those go straight in as this function's last step, so that it needs no
// frame of its own. Every other call is made apart.
void Interpreter::evalCall(const CallExpr& call, Frame& frame, Variant& result) {
    const Expr& target = *call.target;
    if (target.kind == ExprKind::Identifier) {
        if (const ProcedureLayout* procedure = boundProcedure(target.as<IdentifierExpr>(), frame, call.args.size())) {
            callProcedureInPlace(*procedure, call.args, frame, result);
            return;
        }
    }
    evalOtherCall(call, frame, result);
}

[[gnu::noinline]] void Interpreter::evalOtherCall(const CallExpr& call, Frame& frame, Variant& result) {
    const Expr& target = *call.target;
    switch (target.kind) {
    case ExprKind::Identifier:
    case ExprKind::Member:
    case ExprKind::WithMember: callTarget(target, call.args, frame, result, false); return;
    default: {
        // `f(1)(2)`, `Me(1)`: index or call the default member of the value.
        Variant scratch;
        const Variant& value = eval(target, frame, scratch);
        Variant held = value;  // arguments are evaluated next and may change it
        ArgumentBuffer buffer;
        buildArguments(call.args, frame, buffer, false);
        result = indexValue(held, buffer.view());
        return;
    }
    }
}

// A call statement. Apart from execStatement(), whose frame every statement
// pays for, as this one's argument buffer is large.
[[gnu::noinline]] void Interpreter::execCall(const CallStmt& call, Frame& frame) {
    Variant discarded;
    const Expr& callee = *call.callee;
    switch (callee.kind) {
    case ExprKind::Identifier:
    case ExprKind::Member:
    case ExprKind::WithMember: callTarget(callee, call.args, frame, discarded, true); return;
    default: {
        Variant scratch;
        Variant value = eval(callee, frame, scratch);
        if (!call.args.empty() || value.isObject()) {
            ArgumentBuffer buffer;
            buildArguments(call.args, frame, buffer, true);
            automation::Dispatch& object = automation::requireObject(value);
            invokeObject(object, automation::kDispIdValue, InvokeFlags::Method, buffer.view(), discarded);
        }
        return;
    }
    }
}

}  // namespace qm::vbscript::detail

// Statements and the On Error Resume Next loop.

#include <new>

#include "qm/automation/script_memory.h"

#include "class_instance.h"
#include "interpreter.h"
#include "left_chain.h"
#include "stack_guard.h"

namespace qm::vbscript::detail {

using automation::InvokeFlags;
using automation::RuntimeError;
using automation::VarType;

void Interpreter::handleResumedError(const ScriptError& error) {
    err.number = error.number();
    err.description = error.description();
    err.source = error.source();
    if (err.pendingNumber != 0 && err.pendingNumber == error.number()) {
        err.helpFile = std::move(err.pendingHelpFile);
        err.helpContext = err.pendingHelpContext;
    } else {
        err.helpFile.clear();
        err.helpContext = 0;
    }
    err.pendingNumber = 0;
    err.pendingHelpFile.clear();
    err.pendingHelpContext = 0;
}

namespace {

// Where an expression starts (a binary expression's own position is its operator).
SourcePos startOf(const Expr& expr) {
    const Expr* e = &expr;
    while (e->kind == ExprKind::Binary) e = e->as<BinaryExpr>().left;
    return e->pos;
}

}  // namespace

// Evaluates a condition that stands on a line of its own (ElseIf, Case,
// Loop While), so that an error in it is reported at that line rather than
// at the first line of its statement.
bool Interpreter::conditionAt(const Expr& condition, Frame& frame) {
    try {
        return evalCondition(condition, frame);
    } catch (const ScriptError& error) {
        if (frame.resumeNext) throw;
        throw PositionedError{error, frame.unit->program, frame.unit->sourceName, startOf(condition)};
    }
}

Flow Interpreter::execBlock(StmtList statements, Frame& frame) {
    if (stackExhausted(stackLimit_)) throw ScriptError(RuntimeError::OutOfStackSpace);
    // Every loop iteration and every procedure call enters a block.
    if (deadline && ++blocksSinceDeadlineCheck_ >= kDeadlineCheckInterval) {
        blocksSinceDeadlineCheck_ = 0;
        if (std::chrono::steady_clock::now() >= *deadline) throw TimeLimitExceeded{};
    }
    for (const Stmt* stmt : statements) {
        atSafePoint();
        Flow flow;
        try {
            flow = execStatement(*stmt, frame);
        } catch (const ScriptError& error) {
            if (!frame.resumeNext) throw PositionedError{error, frame.unit->program, frame.unit->sourceName, stmt->pos};
            handleResumedError(error);
            continue;
        } catch (const PositionedError& error) {
            if (!frame.resumeNext) throw;
            handleResumedError(error.error);
            continue;
        } catch (const std::bad_alloc& failure) {
            const ScriptError error = automation::script_memory::outOfMemoryError(failure);
            if (!frame.resumeNext) throw PositionedError{error, frame.unit->program, frame.unit->sourceName, stmt->pos};
            handleResumedError(error);
            continue;
        } catch (TimeLimitExceeded& stopped) {
            if (stopped.program == nullptr) {
                stopped.program = frame.unit->program;
                stopped.sourceName = frame.unit->sourceName;
                stopped.pos = stmt->pos;
            }
            throw;
        }
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

// Part of execBlock(), its only caller: a call level of its own costs every statement.
[[gnu::always_inline]] inline Flow Interpreter::execStatement(const Stmt& stmt, Frame& frame) {
    switch (stmt.kind) {
    case StmtKind::Assign: {
        const auto& assign = stmt.as<AssignStmt>();
        // Asked here first: most assignments are no `s = s & ...`.
        const bool mayAppend = assign.target->kind == ExprKind::Identifier && isConcatenation(*assign.value);
        if (!mayAppend || !tryAppendInPlace(assign, frame)) execAssign(*assign.target, *assign.value, frame, false);
        return Flow::Normal;
    }
    case StmtKind::Set: {
        const auto& set = stmt.as<SetStmt>();
        execAssign(*set.target, *set.value, frame, true);
        return Flow::Normal;
    }
    case StmtKind::Call: execCall(stmt.as<CallStmt>(), frame); return Flow::Normal;
    case StmtKind::Dim:
    case StmtKind::Const:
    case StmtKind::Stop: return Flow::Normal;  // declarations were made on entry; there is no debugger
    case StmtKind::ReDim: execReDim(stmt.as<ReDimStmt>(), frame); return Flow::Normal;
    case StmtKind::If: return execIf(stmt.as<IfStmt>(), frame);
    case StmtKind::Select: return execSelect(stmt.as<SelectStmt>(), frame);
    case StmtKind::For: return execFor(stmt.as<ForStmt>(), frame);
    case StmtKind::ForEach: return execForEach(stmt.as<ForEachStmt>(), frame);
    case StmtKind::Do: return execDo(stmt.as<DoStmt>(), frame);
    case StmtKind::While: return execWhile(stmt.as<WhileStmt>(), frame);
    case StmtKind::With: return execWith(stmt.as<WithStmt>(), frame);
    case StmtKind::Exit:
        switch (stmt.as<ExitStmt>().target) {
        case ExitTarget::Do: return Flow::ExitDo;
        case ExitTarget::For: return Flow::ExitFor;
        default: return Flow::ExitProcedure;
        }
    case StmtKind::Erase: execErase(stmt.as<EraseStmt>(), frame); return Flow::Normal;
    case StmtKind::OnError:
        frame.resumeNext = stmt.as<OnErrorStmt>().resumeNext;
        err.clear();
        return Flow::Normal;
    case StmtKind::Randomize: {
        const auto& randomize = stmt.as<RandomizeStmt>();
        Variant seed;
        if (randomize.seed != nullptr) seed = evalValue(*randomize.seed, frame);
        const auto* builtin = runtime::findBuiltin("Randomize");
        if (builtin != nullptr) {
            const std::span<const Variant> arguments =
                randomize.seed != nullptr ? std::span<const Variant>(&seed, 1) : std::span<const Variant>();
            runtime::callBuiltin(*builtin, arguments, runtime_);
        }
        return Flow::Normal;
    }
    }
    return Flow::Normal;
}

// ---------------------------------------------------------------------------
// Assignment

void Interpreter::storeVariable(Variant& storage, Variant value, bool readOnly) {
    if (readOnly) throw ScriptError(RuntimeError::IllegalAssignment);
    Variant& target = storage.deref();
    // An element of this array is out by reference, or For Each... walks it.
    if (target.isArray() && target.array().isLocked()) throw ScriptError(RuntimeError::ArrayFixedOrLocked);
    target = std::move(value);
}

namespace {

// Whether an expression names `key` anywhere (as a variable or a call).
bool mentions(const Expr& expr, std::string_view key) {
    switch (expr.kind) {
    case ExprKind::Identifier: return expr.as<IdentifierExpr>().name.key.data() == key.data();
    case ExprKind::Member: return mentions(*expr.as<MemberExpr>().object, key);
    case ExprKind::Call: {
        const auto& call = expr.as<CallExpr>();
        if (mentions(*call.target, key)) return true;
        for (const Argument& argument : call.args) {
            if (argument.value != nullptr && mentions(*argument.value, key)) return true;
        }
        return false;
    }
    case ExprKind::Unary: return mentions(*expr.as<UnaryExpr>().operand, key);
    case ExprKind::Binary: {
        // Down the left side in a loop: a long chain is no nesting.
        const Expr* operand = &expr;
        for (; operand->kind == ExprKind::Binary; operand = operand->as<BinaryExpr>().left) {
            if (mentions(*operand->as<BinaryExpr>().right, key)) return true;
        }
        return mentions(*operand, key);
    }
    default: return false;
    }
}

}  // namespace

// `s = s & a & b`: appends to s where it is instead of building a new string,
// which keeps string building in loops linear. The caller has seen that the
// target is a name and the value a concatenation. Apart from execStatement(),
// whose frame every statement pays for.
[[gnu::noinline]] bool Interpreter::tryAppendInPlace(const AssignStmt& assign, Frame& frame) {
    const auto& target = assign.target->as<IdentifierExpr>();
    const LeftChain chain(assign.value->as<BinaryExpr>(), [](const BinaryExpr& b) { return b.op == BinaryOp::Concat; });
    const Expr& leftmost = chain.leftmost();
    if (leftmost.kind != ExprKind::Identifier ||
        leftmost.as<IdentifierExpr>().name.key.data() != target.name.key.data()) {
        return false;
    }
    // `s = s & s` must read s before it grows.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (mentions(*chain.fromInnermost(i).right, target.name.key)) return false;
    }
    Variant* variable = boundVariable(target, frame);
    if (variable == nullptr) {
        const NameRef ref = resolveIdentifier(target, frame);
        if (ref.kind != NameRef::Kind::Variable) return false;
        variable = ref.variable;
    }
    if (!variable->deref().isString()) return false;
    for (std::size_t i = 0; i < chain.size(); ++i) appendToVariable(*chain.fromInnermost(i).right, *variable, frame);
    return true;
}

// Appends one operand of `s = s & ...` to the variable s.
void Interpreter::appendToVariable(const Expr& operand, Variant& storage, Frame& frame) {
    if (operand.kind == ExprKind::Literal && operand.as<LiteralExpr>().value.type == LiteralType::String) {
        Variant& current = storage.deref();
        if (current.isString()) {
            current.appendToString(operand.as<LiteralExpr>().value.text);
            return;
        }
    }
    std::string piece;
    const bool isNull = !appendConcatenation(operand, frame, piece);
    Variant& current = storage.deref();
    if (current.isString()) {
        // The string is ours to change: the variable holds it by value.
        if (!isNull) current.appendToString(piece);
    } else {
        // The operand changed the variable into something else: carry on the
        // ordinary way from its new value.
        Variant pieceValue = isNull ? Variant::null() : Variant::ofString(std::move(piece));
        storeVariable(storage, automation::concatenate(current, pieceValue), false);
    }
}

void Interpreter::execAssign(const Expr& target, const Expr& valueExpr, Frame& frame, bool isSet) {
    Variant scratch;
    const Variant& result = evalWhole(valueExpr, frame, scratch).deref();
    if (isSet && result.type() != VarType::Object) throw ScriptError(RuntimeError::ObjectRequired);
    if (target.kind == ExprKind::Identifier && (isSet || !result.isObject())) {
        // Most assignments store in a variable the site is bound to: the
        // value goes straight into it, not through assignTo's moves. `a = a`
        // takes the long road: an array assigned to itself becomes a copy.
        Variant* variable = boundVariable(target.as<IdentifierExpr>(), frame);
        if (variable != nullptr && &variable->deref() != &result) {
            Variant& storage = variable->deref();
            if (storage.isArray() && storage.array().isLocked()) throw ScriptError(RuntimeError::ArrayFixedOrLocked);
            if (&result == &scratch) {
                moveInto(storage, std::move(scratch));
            } else {
                copyInto(storage, result);
            }
            return;
        }
    }
    Variant value;
    if (!isSet && result.isObject()) {
        value = automation::valueOf(result);
    } else if (&result == &scratch) {
        // Not `cond ? std::move(scratch) : result`: that is a const copy,
        // and a text twice as long as the script may hold.
        value = std::move(scratch);
    } else {
        value = result;
    }
    assignTo(target, std::move(value), frame, isSet);
}

void Interpreter::assignTo(const Expr& target, Variant value, Frame& frame, bool isSet) {
    const InvokeFlags putFlags = isSet ? InvokeFlags::PropertyPutRef : InvokeFlags::PropertyPut;
    switch (target.kind) {
    case ExprKind::Identifier: {
        const auto& id = target.as<IdentifierExpr>();
        if (Variant* variable = boundVariable(id, frame)) {
            storeVariable(*variable, std::move(value), false);
            return;
        }
        const NameRef ref = resolveIdentifier(id, frame);
        if (ref.kind == NameRef::Kind::Member) {
            ref.self->put(ref.member, Arguments(&value, 1), isSet);
            return;
        }
        if (ref.kind == NameRef::Kind::Constant) throw ScriptError(RuntimeError::IllegalAssignment);
        storeVariable(variableForWrite(ref, id.name.key, id.name.text, frame), std::move(value), false);
        return;
    }
    case ExprKind::Member:
    case ExprKind::WithMember: {
        Variant scratch;
        const Variant* objectValue;
        const Name* member;
        std::uint32_t site;
        if (target.kind == ExprKind::Member) {
            const auto& m = target.as<MemberExpr>();
            if (m.object->kind == ExprKind::Me) {
                if (frame.self == nullptr) throw ScriptError(RuntimeError::ObjectRequired);
                const auto& byName = frame.self->info().memberByName;
                const auto found = byName.find(m.member.text);
                if (found == byName.end()) throw ScriptError(RuntimeError::ObjectDoesNotSupportMember);
                frame.self->put(found->second, Arguments(&value, 1), isSet);
                return;
            }
            objectValue = &eval(*m.object, frame, scratch);
            member = &m.member;
            site = m.site;
        } else {
            const auto& m = target.as<WithMemberExpr>();
            objectValue = &withObject(m.withDepth, frame);
            member = &m.member;
            site = m.site;
        }
        automation::Dispatch& object = automation::requireObject(*objectValue);
        DispatchPtr keep(&object);
        const automation::DispId id = memberIdAt(object, *member, site, frame);
        Variant ignored;
        invokeObject(object, id, putFlags, Arguments(&value, 1), ignored);
        return;
    }
    case ExprKind::Call: {
        const auto& call = target.as<CallExpr>();
        ArgumentBuffer buffer;
        buildArguments(call.args, frame, buffer, false, 1);
        buffer.push() = std::move(value);
        const std::span<Variant> arguments = buffer.mutableView();
        const Arguments indices(arguments.data(), arguments.size() - 1);
        const Expr& inner = *call.target;
        if (inner.kind == ExprKind::Identifier) {
            const auto& id = inner.as<IdentifierExpr>();
            const NameRef ref = resolveIdentifier(id, frame);
            if (ref.kind == NameRef::Kind::Member) {
                ref.self->put(ref.member, buffer.view(), isSet);
                return;
            }
            if (ref.kind == NameRef::Kind::Variable) {
                Variant& storage = ref.variable->deref();
                if (storage.isArray()) {
                    std::vector<std::int32_t> at;
                    at.reserve(indices.size());
                    for (const Variant& index : indices) at.push_back(automation::toLong(index));
                    // The element is looked up only now, after the value was evaluated.
                    storage.mutableArray().at(at) = std::move(arguments.back());
                    return;
                }
                if (storage.isObject()) {
                    DispatchPtr object(&automation::requireObject(storage));
                    Variant ignored;
                    invokeObject(*object, automation::kDispIdValue, putFlags, buffer.view(), ignored);
                    return;
                }
                throw ScriptError(RuntimeError::TypeMismatch);
            }
            if (ref.kind == NameRef::Kind::None && frame.unit->program->optionExplicit()) raiseUndefined();
            throw ScriptError(RuntimeError::TypeMismatch);
        }
        if (inner.kind == ExprKind::Member || inner.kind == ExprKind::WithMember) {
            Variant scratch;
            const Variant* objectValue;
            const Name* member;
            std::uint32_t site;
            if (inner.kind == ExprKind::Member) {
                const auto& m = inner.as<MemberExpr>();
                if (m.object->kind == ExprKind::Me) {
                    if (frame.self == nullptr) throw ScriptError(RuntimeError::ObjectRequired);
                    const auto& byName = frame.self->info().memberByName;
                    const auto found = byName.find(m.member.text);
                    if (found == byName.end()) throw ScriptError(RuntimeError::ObjectDoesNotSupportMember);
                    frame.self->put(found->second, buffer.view(), isSet);
                    return;
                }
                objectValue = &eval(*m.object, frame, scratch);
                member = &m.member;
                site = m.site;
            } else {
                const auto& m = inner.as<WithMemberExpr>();
                objectValue = &withObject(m.withDepth, frame);
                member = &m.member;
                site = m.site;
            }
            automation::Dispatch& object = automation::requireObject(*objectValue);
            DispatchPtr keep(&object);
            const automation::DispId id = memberIdAt(object, *member, site, frame);
            if (ClassInstance* instance = asClassInstance(object)) {
                const std::int32_t index = memberIndexOf(instance->info(), id);
                if (index < 0) throw ScriptError(RuntimeError::ObjectDoesNotSupportMember);
                instance->put(index, buffer.view(), isSet);
                return;
            }
            Variant ignored;
            invokeObject(object, id, putFlags, buffer.view(), ignored);
            return;
        }
        // `f(1)(2) = v`, `Me(1) = v`: the default member of the value.
        Variant scratch;
        Variant holder = eval(inner, frame, scratch);
        automation::Dispatch& object = automation::requireObject(holder);
        Variant ignored;
        invokeObject(object, automation::kDispIdValue, putFlags, buffer.view(), ignored);
        return;
    }
    default: throw ScriptError(RuntimeError::IllegalAssignment);
    }
}

// ---------------------------------------------------------------------------
// Control flow

// Part of execBlock() too: most statements of a template are If.
[[gnu::always_inline]] inline Flow Interpreter::execIf(const IfStmt& stmt, Frame& frame) {
    for (const IfBranch& branch : stmt.branches) {
        bool taken;
        try {
            taken = &branch == &stmt.branches.front() ? evalCondition(*branch.condition, frame)
                                                      : conditionAt(*branch.condition, frame);
        } catch (const ScriptError& error) {
            // Under On Error Resume Next a failing condition goes on with the next
            // statement, which is the first one of its branch.
            if (!frame.resumeNext) throw;
            handleResumedError(error);
            taken = true;
        } catch (const PositionedError& error) {
            if (!frame.resumeNext) throw;
            handleResumedError(error.error);
            taken = true;
        }
        if (taken) return execBlock(branch.body, frame);
    }
    if (stmt.hasElse) return execBlock(stmt.elseBody, frame);
    return Flow::Normal;
}

Flow Interpreter::execSelect(const SelectStmt& stmt, Frame& frame) {
    const Variant subject = evalValue(*stmt.subject, frame);
    const bool subjectLiteral = isLiteralOperand(*stmt.subject, frame);
    auto compareCase = [&](const Expr& expr) -> std::optional<int> {
        Variant scratch;
        const Variant& value = eval(expr, frame, scratch);
        int order;
        if (orderWithoutConversion(subject, value, order)) return order;
        automation::CompareOptions options;
        const bool valueLiteral = isLiteralOperand(expr, frame);
        options.literal = subjectLiteral && valueLiteral ? automation::LiteralOperand::Both
                          : subjectLiteral               ? automation::LiteralOperand::Left
                          : valueLiteral                 ? automation::LiteralOperand::Right
                                                         : automation::LiteralOperand::None;
        return automation::compareValues(subject, value, options);
    };
    // A Case line reports its own errors.
    auto compare = [&](const Expr& expr) -> std::optional<int> {
        try {
            return compareCase(expr);
        } catch (const ScriptError& error) {
            if (frame.resumeNext) throw;
            throw PositionedError{error, frame.unit->program, frame.unit->sourceName, startOf(expr)};
        }
    };
    // Most Select Case statements choose among literal texts by a text: a
    // text and a literal or variable holding one match when their bytes
    // are equal, which needs no order, and reading them cannot fail.
    const bool subjectText = subject.isString();
    for (const CaseClause& clause : stmt.cases) {
        for (const CaseItem& item : clause.items) {
            bool matches = false;
            switch (item.kind) {
            case CaseItemKind::Value: {
                if (const Variant* plain = subjectText ? plainValue(*item.value, frame) : nullptr;
                    plain != nullptr && plain->isString()) {
                    matches = subject.string() == plain->string();
                    break;
                }
                const auto order = compare(*item.value);
                matches = order && *order == 0;
                break;
            }
            case CaseItemKind::Range: {
                const auto low = compare(*item.value);
                if (low && *low >= 0) {
                    const auto high = compare(*item.upper);
                    matches = high && *high <= 0;
                }
                break;
            }
            case CaseItemKind::Comparison: {
                const auto order = compare(*item.value);
                if (!order) break;
                switch (item.comparison) {
                case BinaryOp::Equal: matches = *order == 0; break;
                case BinaryOp::NotEqual: matches = *order != 0; break;
                case BinaryOp::Less: matches = *order < 0; break;
                case BinaryOp::Greater: matches = *order > 0; break;
                case BinaryOp::LessEqual: matches = *order <= 0; break;
                case BinaryOp::GreaterEqual: matches = *order >= 0; break;
                default: break;
                }
                break;
            }
            }
            if (matches) return execBlock(clause.body, frame);
        }
    }
    if (stmt.hasElse) return execBlock(stmt.elseBody, frame);
    return Flow::Normal;
}

namespace {

bool isIntegral(const Variant& value) noexcept {
    const VarType type = value.type();
    return type == VarType::Integer || type == VarType::Long || type == VarType::Byte;
}

std::int64_t integralOf(const Variant& value) {
    switch (value.type()) {
    case VarType::Integer: return value.integer();
    case VarType::Long: return value.longValue();
    case VarType::Byte: return value.byteValue();
    default: return 0;
    }
}

}  // namespace

Flow Interpreter::execFor(const ForStmt& stmt, Frame& frame) {
    // Bounds and step are evaluated once, before the first iteration.
    const Variant start = automation::valueOf(evalValue(*stmt.start, frame));
    const Variant end = automation::valueOf(evalValue(*stmt.end, frame));
    const Variant step =
        stmt.step != nullptr ? automation::valueOf(evalValue(*stmt.step, frame)) : Variant::ofInteger(1);
    if (start.isNull() || end.isNull() || step.isNull()) throw ScriptError(RuntimeError::InvalidUseOfNull);
    const bool ascending = automation::toDouble(step) >= 0;
    const bool integral = isIntegral(end) && isIntegral(step);
    const std::int64_t endValue = integral ? integralOf(end) : 0;
    const std::int64_t stepValue = integral ? integralOf(step) : 0;
    // The counter grows as `counter + step` would: Integer while it fits.
    const bool longCounter = step.type() == VarType::Long;

    NameRef ref = resolveName(stmt.variable, frame);
    if (ref.kind == NameRef::Kind::Constant) throw ScriptError(RuntimeError::IllegalAssignment);
    Variant* counter = &variableForWrite(ref, stmt.variable.key, stmt.variable.text, frame);
    storeVariable(*counter, start, false);
    for (;;) {
        const Variant& current = counter->deref();
        bool done;
        if (integral && isIntegral(current)) {
            const std::int64_t value = integralOf(current);
            done = ascending ? value > endValue : value < endValue;
        } else {
            const auto order = automation::compareValues(current, end);
            if (!order) throw ScriptError(RuntimeError::InvalidUseOfNull);
            done = ascending ? *order > 0 : *order < 0;
        }
        if (done) break;
        const Flow flow = execBlock(stmt.body, frame);
        if (flow == Flow::ExitFor) break;
        if (flow != Flow::Normal) return flow;
        const Variant& now = counter->deref();
        if (integral && isIntegral(now)) {
            const std::int64_t next = integralOf(now) + stepValue;
            const bool asInteger =
                !longCounter && now.type() != VarType::Long && next >= INT16_MIN && next <= INT16_MAX;
            Variant value = asInteger ? Variant::ofInteger(static_cast<std::int16_t>(next))
                            : (next >= INT32_MIN && next <= INT32_MAX)
                                ? Variant::ofLong(static_cast<std::int32_t>(next))
                                : Variant::ofDouble(static_cast<double>(next));
            storeVariable(*counter, std::move(value), false);
        } else {
            storeVariable(*counter, automation::add(now, step), false);
        }
    }
    return Flow::Normal;
}

Flow Interpreter::execForEach(const ForEachStmt& stmt, Frame& frame) {
    Variant scratch;
    const Variant& collection = eval(*stmt.collection, frame, scratch);
    std::unique_ptr<automation::Enumerator> items = automation::enumerateForEach(collection);
    NameRef ref = resolveName(stmt.variable, frame);
    if (ref.kind == NameRef::Kind::Constant) throw ScriptError(RuntimeError::IllegalAssignment);
    Variant* element = &variableForWrite(ref, stmt.variable.key, stmt.variable.text, frame);
    Variant item;
    while (items->next(item)) {
        storeVariable(*element, std::move(item), false);
        item = Variant();
        const Flow flow = execBlock(stmt.body, frame);
        if (flow == Flow::ExitFor) break;
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

Flow Interpreter::execDo(const DoStmt& stmt, Frame& frame) {
    for (;;) {
        if (stmt.test == LoopTest::WhileBefore && !evalCondition(*stmt.condition, frame)) break;
        if (stmt.test == LoopTest::UntilBefore && evalCondition(*stmt.condition, frame)) break;
        const Flow flow = execBlock(stmt.body, frame);
        if (flow == Flow::ExitDo) break;
        if (flow != Flow::Normal) return flow;
        if (stmt.test == LoopTest::WhileAfter && !conditionAt(*stmt.condition, frame)) break;
        if (stmt.test == LoopTest::UntilAfter && conditionAt(*stmt.condition, frame)) break;
    }
    return Flow::Normal;
}

Flow Interpreter::execWhile(const WhileStmt& stmt, Frame& frame) {
    while (evalCondition(*stmt.condition, frame)) {
        const Flow flow = execBlock(stmt.body, frame);
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

Flow Interpreter::execWith(const WithStmt& stmt, Frame& frame) {
    Variant object = evalValue(*stmt.object, frame);
    const auto slot = static_cast<std::size_t>(stmt.depth);
    if (slot >= frame.withObjects.size()) frame.withObjects.resize(slot + 1);
    // Released when the block ends, however it ends.
    struct Release {
        std::vector<Variant>& objects;
        std::size_t slot;
        ~Release() {
            if (slot < objects.size()) objects[slot] = Variant();
        }
    } release{frame.withObjects, slot};
    frame.withObjects[slot] = std::move(object);
    return execBlock(stmt.body, frame);
}

void Interpreter::execReDim(const ReDimStmt& stmt, Frame& frame) {
    for (const ReDimItem& item : stmt.items) {
        std::vector<automation::ArrayBound> bounds;
        bounds.reserve(item.upperBounds.size());
        for (const Expr* upper : item.upperBounds) {
            const std::int32_t last = automation::toLong(evalValue(*upper, frame));
            if (last < -1) throw ScriptError(RuntimeError::SubscriptOutOfRange);
            bounds.push_back({0, last + 1});
        }
        NameRef ref = resolveName(item.name, frame);
        if (ref.kind == NameRef::Kind::Constant) throw ScriptError(RuntimeError::IllegalAssignment);
        Variant& storage = variableForWrite(ref, item.name.key, item.name.text, frame);
        Variant& target = storage.deref();
        if (target.isArray()) {
            target.mutableArray().redim(std::move(bounds), stmt.preserve);
        } else {
            storeVariable(storage, Variant::ofArray(automation::VariantArray(std::move(bounds), false)), false);
        }
    }
}

void Interpreter::execErase(const EraseStmt& stmt, Frame& frame) {
    for (const Name& name : stmt.arrays) {
        NameRef ref = resolveName(name, frame);
        if (ref.kind != NameRef::Kind::Variable) {
            if (ref.kind == NameRef::Kind::None && frame.unit->program->optionExplicit()) raiseUndefined();
            throw ScriptError(RuntimeError::TypeMismatch);
        }
        Variant& target = ref.variable->deref();
        if (!target.isArray()) throw ScriptError(RuntimeError::TypeMismatch);
        target.mutableArray().erase();
    }
}

}  // namespace qm::vbscript::detail

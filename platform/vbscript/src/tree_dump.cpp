#include "qm/vbscript/tree_dump.h"

#include <charconv>

#include "date_literal.h"
#include "left_chain.h"

namespace qm::vbscript {

namespace {

class Dumper {
public:
    std::string take() { return std::move(out_); }

    void expr(const Expr& e);
    void stmt(const Stmt& s);
    void statements(StmtList list);
    void procedure(const ProcedureDecl& p);
    void classDecl(const ClassDecl& c);

private:
    void open(std::string_view head) {
        out_ += '(';
        out_ += head;
    }
    void close() { out_ += ')'; }
    void space() { out_ += ' '; }
    void name(const Name& n);
    void literal(const LiteralValue& v);
    void number(std::int64_t value);
    void number(double value);
    void padded(std::int32_t value, int width);
    void date(double value);
    void argument(const Argument& a);
    void body(StmtList list) {
        for (const Stmt* s : list) {
            space();
            stmt(*s);
        }
    }
    void varDecl(const VarDecl& v);

    std::string out_;
};

std::string_view binaryOpText(BinaryOp op) {
    switch (op) {
    case BinaryOp::Power: return "^";
    case BinaryOp::Multiply: return "*";
    case BinaryOp::Divide: return "/";
    case BinaryOp::IntDivide: return "\\";
    case BinaryOp::Modulo: return "mod";
    case BinaryOp::Add: return "+";
    case BinaryOp::Subtract: return "-";
    case BinaryOp::Concat: return "&";
    case BinaryOp::Equal: return "=";
    case BinaryOp::NotEqual: return "<>";
    case BinaryOp::Less: return "<";
    case BinaryOp::Greater: return ">";
    case BinaryOp::LessEqual: return "<=";
    case BinaryOp::GreaterEqual: return ">=";
    case BinaryOp::Is: return "is";
    case BinaryOp::And: return "and";
    case BinaryOp::Or: return "or";
    case BinaryOp::Xor: return "xor";
    case BinaryOp::Eqv: return "eqv";
    case BinaryOp::Imp: return "imp";
    }
    return "?";
}

std::string_view accessText(AccessKeyword access, std::string_view none) {
    switch (access) {
    case AccessKeyword::Public: return "public";
    case AccessKeyword::Private: return "private";
    case AccessKeyword::None: break;
    }
    return none;
}

bool isPlainIdentifier(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
        if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    return !(text[0] >= '0' && text[0] <= '9') && text[0] != '_';
}

void Dumper::name(const Name& n) {
    if (isPlainIdentifier(n.text)) {
        out_ += n.text;
    } else {
        out_ += '[';
        out_ += n.text;
        out_ += ']';
    }
}

void Dumper::number(std::int64_t value) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, r.ptr);
}

void Dumper::number(double value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, r.ptr);
}

void Dumper::padded(std::int32_t value, int width) {
    char buffer[16];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (auto n = r.ptr - buffer; n < width; ++n) out_ += '0';
    out_.append(buffer, r.ptr);
}

void Dumper::date(double value) {
    const detail::CivilDateTime t = detail::civilFromDateValue(value);
    const bool hasTime = t.hour != 0 || t.minute != 0 || t.second != 0;
    const bool hasDate = !(t.year == 1899 && t.month == 12 && t.day == 30) || !hasTime;
    out_ += '#';
    if (hasDate) {
        padded(t.year, 4);
        out_ += '-';
        padded(t.month, 2);
        out_ += '-';
        padded(t.day, 2);
    }
    if (hasDate && hasTime) out_ += ' ';
    if (hasTime) {
        padded(t.hour, 2);
        out_ += ':';
        padded(t.minute, 2);
        out_ += ':';
        padded(t.second, 2);
    }
    out_ += '#';
}

void Dumper::literal(const LiteralValue& v) {
    switch (v.type) {
    case LiteralType::Empty: out_ += "Empty"; break;
    case LiteralType::Null: out_ += "Null"; break;
    case LiteralType::Nothing: out_ += "Nothing"; break;
    case LiteralType::Boolean: out_ += v.boolean ? "True" : "False"; break;
    case LiteralType::Integer: number(static_cast<std::int64_t>(v.integer)); break;
    case LiteralType::Long:
        number(static_cast<std::int64_t>(v.integer));
        out_ += '&';
        break;
    case LiteralType::Double:
        number(v.number);
        out_ += '#';
        break;
    case LiteralType::String:
        out_ += '"';
        for (char c : v.text) {
            out_ += c;
            if (c == '"') out_ += '"';
        }
        out_ += '"';
        break;
    case LiteralType::Date: date(v.number); break;
    }
}

void Dumper::argument(const Argument& a) {
    if (a.value == nullptr) {
        out_ += '_';
    } else if (a.parenthesized) {
        open("paren ");
        expr(*a.value);
        close();
    } else {
        expr(*a.value);
    }
}

void Dumper::expr(const Expr& e) {
    switch (e.kind) {
    case ExprKind::Literal: literal(e.as<LiteralExpr>().value); return;
    case ExprKind::Identifier: name(e.as<IdentifierExpr>().name); return;
    case ExprKind::Member: {
        const auto& m = e.as<MemberExpr>();
        open(". ");
        expr(*m.object);
        space();
        name(m.member);
        close();
        return;
    }
    case ExprKind::WithMember: {
        const auto& w = e.as<WithMemberExpr>();
        open(". @");
        if (w.withDepth == kNoWith) {
            out_ += "none";
        } else {
            number(static_cast<std::int64_t>(w.withDepth));
        }
        space();
        name(w.member);
        close();
        return;
    }
    case ExprKind::Call: {
        const auto& c = e.as<CallExpr>();
        open("call ");
        expr(*c.target);
        for (const Argument& a : c.args) {
            space();
            argument(a);
        }
        close();
        return;
    }
    case ExprKind::New:
        open("new ");
        name(e.as<NewExpr>().className);
        close();
        return;
    case ExprKind::Me: out_ += "Me"; return;
    case ExprKind::Unary: {
        const auto& u = e.as<UnaryExpr>();
        open(u.op == UnaryOp::Negate ? "neg " : u.op == UnaryOp::Plus ? "pos " : "not ");
        expr(*u.operand);
        close();
        return;
    }
    case ExprKind::Binary: {
        // (op2 (op1 a b) c), written without recursing down the left side.
        const detail::LeftChain chain(e.as<BinaryExpr>(), [](const BinaryExpr&) { return true; });
        for (std::size_t i = chain.size(); i-- > 0;) {
            open(binaryOpText(chain.fromInnermost(i).op));
            space();
        }
        expr(chain.leftmost());
        for (std::size_t i = 0; i < chain.size(); ++i) {
            space();
            expr(*chain.fromInnermost(i).right);
            close();
        }
        return;
    }
    }
}

void Dumper::varDecl(const VarDecl& v) {
    name(v.name);
    if (!v.isArray) return;
    out_ += '(';
    for (std::size_t i = 0; i < v.upperBounds.size(); ++i) {
        if (i > 0) out_ += ',';
        number(static_cast<std::int64_t>(v.upperBounds[i]));
    }
    out_ += ')';
}

void Dumper::statements(StmtList list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) space();
        stmt(*list[i]);
    }
}

void Dumper::stmt(const Stmt& s) {
    switch (s.kind) {
    case StmtKind::Assign: {
        const auto& a = s.as<AssignStmt>();
        open("assign ");
        expr(*a.target);
        space();
        expr(*a.value);
        close();
        return;
    }
    case StmtKind::Set: {
        const auto& a = s.as<SetStmt>();
        open("set ");
        expr(*a.target);
        space();
        expr(*a.value);
        close();
        return;
    }
    case StmtKind::Call: {
        const auto& c = s.as<CallStmt>();
        open("callstmt ");
        expr(*c.callee);
        for (const Argument& a : c.args) {
            space();
            argument(a);
        }
        close();
        return;
    }
    case StmtKind::Dim: {
        const auto& d = s.as<DimStmt>();
        open(accessText(d.access, "dim"));
        for (const VarDecl* v : d.variables) {
            space();
            varDecl(*v);
        }
        close();
        return;
    }
    case StmtKind::ReDim: {
        const auto& r = s.as<ReDimStmt>();
        open(r.preserve ? "redim preserve" : "redim");
        for (const ReDimItem& item : r.items) {
            out_ += " (";
            name(item.name);
            for (const Expr* bound : item.upperBounds) {
                space();
                expr(*bound);
            }
            close();
        }
        close();
        return;
    }
    case StmtKind::Const: {
        const auto& c = s.as<ConstStmt>();
        open(accessText(c.access, ""));
        if (c.access != AccessKeyword::None) space();
        out_ += "const";
        for (const ConstDecl* d : c.constants) {
            out_ += " (";
            name(d->name);
            space();
            literal(d->value);
            close();
        }
        close();
        return;
    }
    case StmtKind::If: {
        const auto& i = s.as<IfStmt>();
        open("if");
        for (const IfBranch& b : i.branches) {
            out_ += " (cond ";
            expr(*b.condition);
            body(b.body);
            close();
        }
        if (i.hasElse) {
            out_ += " (else";
            body(i.elseBody);
            close();
        }
        close();
        return;
    }
    case StmtKind::Select: {
        const auto& sel = s.as<SelectStmt>();
        open("select ");
        expr(*sel.subject);
        for (const CaseClause& c : sel.cases) {
            out_ += " (case (";
            for (std::size_t k = 0; k < c.items.size(); ++k) {
                if (k > 0) space();
                const CaseItem& item = c.items[k];
                if (item.kind == CaseItemKind::Value) {
                    expr(*item.value);
                } else if (item.kind == CaseItemKind::Range) {
                    open("to ");
                    expr(*item.value);
                    space();
                    expr(*item.upper);
                    close();
                } else {
                    open("is ");
                    out_ += binaryOpText(item.comparison);
                    space();
                    expr(*item.value);
                    close();
                }
            }
            close();
            body(c.body);
            close();
        }
        if (sel.hasElse) {
            out_ += " (else";
            body(sel.elseBody);
            close();
        }
        close();
        return;
    }
    case StmtKind::For: {
        const auto& f = s.as<ForStmt>();
        open("for ");
        name(f.variable);
        space();
        expr(*f.start);
        space();
        expr(*f.end);
        if (f.step != nullptr) {
            out_ += " (step ";
            expr(*f.step);
            close();
        }
        body(f.body);
        close();
        return;
    }
    case StmtKind::ForEach: {
        const auto& f = s.as<ForEachStmt>();
        open("foreach ");
        name(f.variable);
        space();
        expr(*f.collection);
        body(f.body);
        close();
        return;
    }
    case StmtKind::Do: {
        const auto& d = s.as<DoStmt>();
        switch (d.test) {
        case LoopTest::None: open("do"); break;
        case LoopTest::WhileBefore: open("do-while "); break;
        case LoopTest::UntilBefore: open("do-until "); break;
        case LoopTest::WhileAfter: open("do-loop-while "); break;
        case LoopTest::UntilAfter: open("do-loop-until "); break;
        }
        if (d.condition != nullptr) expr(*d.condition);
        body(d.body);
        close();
        return;
    }
    case StmtKind::While: {
        const auto& w = s.as<WhileStmt>();
        open("while ");
        expr(*w.condition);
        body(w.body);
        close();
        return;
    }
    case StmtKind::With: {
        const auto& w = s.as<WithStmt>();
        open("with @");
        number(static_cast<std::int64_t>(w.depth));
        space();
        expr(*w.object);
        body(w.body);
        close();
        return;
    }
    case StmtKind::Exit: {
        static constexpr std::string_view kTargets[] = {"(exit do)", "(exit for)", "(exit sub)", "(exit function)",
                                                        "(exit property)"};
        out_ += kTargets[static_cast<std::size_t>(s.as<ExitStmt>().target)];
        return;
    }
    case StmtKind::Erase:
        open("erase");
        for (const Name& n : s.as<EraseStmt>().arrays) {
            space();
            name(n);
        }
        close();
        return;
    case StmtKind::OnError:
        out_ += s.as<OnErrorStmt>().resumeNext ? "(on-error-resume-next)" : "(on-error-goto-0)";
        return;
    case StmtKind::Randomize: {
        const auto& r = s.as<RandomizeStmt>();
        open("randomize");
        if (r.seed != nullptr) {
            space();
            expr(*r.seed);
        }
        close();
        return;
    }
    case StmtKind::Stop: out_ += "(stop)"; return;
    }
}

void Dumper::procedure(const ProcedureDecl& p) {
    static constexpr std::string_view kKinds[] = {"sub ", "function ", "property-get ", "property-let ",
                                                  "property-set "};
    open(kKinds[static_cast<std::size_t>(p.kind)]);
    name(p.name);
    out_ += " (";
    for (std::size_t i = 0; i < p.parameters.size(); ++i) {
        const Parameter& param = p.parameters[i];
        if (i > 0) space();
        if (param.byVal) out_ += "(byval ";
        name(param.name);
        if (param.isArray) out_ += "()";
        if (param.byVal) close();
    }
    close();
    if (p.visibility == Visibility::Private) out_ += " :private";
    if (p.isDefault) out_ += " :default";
    body(p.body);
    close();
}

void Dumper::classDecl(const ClassDecl& c) {
    open("class ");
    name(c.name);
    for (const VarDecl* f : c.fields) {
        out_ += f->visibility == Visibility::Public ? " (public " : " (private ";
        varDecl(*f);
        close();
    }
    for (const ConstDecl* k : c.constants) {
        out_ += k->visibility == Visibility::Public ? " (public const " : " (private const ";
        name(k->name);
        space();
        literal(k->value);
        close();
    }
    for (const ProcedureDecl* p : c.procedures) {
        space();
        procedure(*p);
    }
    close();
}

}  // namespace

std::string dump(const Expr& expr) {
    Dumper d;
    d.expr(expr);
    return d.take();
}

std::string dump(const Stmt& stmt) {
    Dumper d;
    d.stmt(stmt);
    return d.take();
}

std::string dump(StmtList statements) {
    Dumper d;
    d.statements(statements);
    return d.take();
}

std::string dump(const ProcedureDecl& procedure) {
    Dumper d;
    d.procedure(procedure);
    return d.take();
}

std::string dump(const ClassDecl& classDecl) {
    Dumper d;
    d.classDecl(classDecl);
    return d.take();
}

std::string dump(const Program& program) {
    std::string out = "(program";
    if (program.optionExplicit()) out += " :explicit";
    for (const ClassDecl* c : program.classes()) {
        out += ' ';
        out += dump(*c);
    }
    for (const ProcedureDecl* p : program.procedures()) {
        out += ' ';
        out += dump(*p);
    }
    if (!program.body().empty()) {
        out += ' ';
        out += dump(program.body());
    }
    out += ')';
    return out;
}

}  // namespace qm::vbscript

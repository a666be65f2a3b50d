#pragma once
// The syntax tree of a parsed VBScript program.
//
// Shape
// -----
// Nodes are plain structs allocated in the arena of their Program and never
// change after parsing; children are `const` pointers and lists are spans into
// the same arena, so a tree lives exactly as long as its Program and can be
// shared between threads and runs. Every node is trivially destructible.
//
// Expressions and statements carry a kind tag; switch on it and use `as<T>()`
// to reach the concrete node (no virtual calls):
//
//   switch (e.kind) {
//     case ExprKind::Binary: { const auto& b = e.as<BinaryExpr>(); ... }
//     ...
//   }
//
// What the parser has already resolved
// -------------------------------------
// - Identifiers carry their text as written and a case-folded key (`Name`).
//   Equal keys share storage within one Program, so `a.key.data() ==
//   b.key.data()` is a valid fast test for "same name".
// - Literal values are decoded: numbers typed the way VBScript types them
//   (Integer when the value fits 16 bits, Long when it fits 32, else Double;
//   hex and octal literals wrap as 16- or 32-bit two's complement, a trailing
//   `&` forces Long), strings unescaped, dates converted to days since
//   1899-12-30. Unary minus or plus written directly before a numeric literal is
//   folded into it (`-1` is the Integer literal -1; negating Integer -32768 gives
//   Long 32768, as at run time).
// - Operators are enums; precedence and associativity are in the tree's shape.
//   Parentheses used for grouping leave no node.
// - Sub, Function, Property and Class declarations are hoisted out of the code
//   into lists (VBScript makes them all visible before any code runs). Dim,
//   Public, Private and Const declarations stay in the code as statements for
//   fidelity and are also listed, hoisted, per scope (`Program::variables()`,
//   `ProcedureDecl::locals`, `ClassDecl::fields`, ...), so scopes can be
//   created on entry and Dim statements treated as no-ops.
// - `With` statements are numbered by nesting depth within their procedure (or
//   the global code); a leading-dot member access `.Name` records the depth of
//   the innermost enclosing With, so the With objects of a frame can live in a
//   small array sized by `withSlots`.
//
// Calls, indexes and arguments
// ----------------------------
// `a(1, 2)` is one CallExpr whatever `a` turns out to be at run time (function
// call, array element, default member). `a.b` is a MemberExpr; `a.b(1)` is a
// CallExpr whose target is that MemberExpr. A call statement is a CallStmt with
// the callee expression and the argument list, whichever way it was written:
//
//   f x, y          CallStmt{callee f, args [x, y]}
//   Call f(x, y)    CallStmt{callee f, args [x, y]}
//   f(x)            CallStmt{callee f, args [(x) parenthesized]}
//   f (x), y        CallStmt{callee f, args [(x) parenthesized, y]}
//   obj.m(1).n 2    CallStmt{callee Member(Call(Member(obj, m), [1]), n), args [2]}
//
// Execute, ExecuteGlobal and Eval are ordinary calls to be recognised by name.
//
// An Argument whose whole expression was written in parentheses has
// `parenthesized` set: VBScript passes it by value even to a ByRef parameter.
// An omitted argument (`f a, , c`) has a null value.
//
// Depth
// -----
// The parser refuses trees nested deeper than kMaxNestingDepth (blocks,
// parentheses, unary operators and member chains all count), so a recursive
// walk of any Program stays within a modest stack. A chain of binary
// operators (a & b & c) does not count, however long: it leans left, and
// walkers follow a BinaryExpr's left side in a loop, recursing only into the
// right operands.
//
// Positions
// ---------
// Every node has the 1-based line and column of its first token, except
// BinaryExpr, whose position is its operator (where VBScript reports errors of
// an operation).

#include <cassert>
#include <cstdint>
#include <span>
#include <string_view>

namespace qm::automation {
class Variant;
}

namespace qm::vbscript {

// The deepest nesting of blocks and expressions the parser accepts.
inline constexpr int kMaxNestingDepth = 1000;

struct SourcePos {
    std::uint32_t line = 0;
    std::uint32_t column = 0;
};

// An identifier: its text as written (without the brackets of `[a name]`) and
// its lookup key (ASCII and Latin-1 letters folded to lower case).
struct Name {
    std::string_view text;
    std::string_view key;
    // Dense number of the key within its Program (0 .. Program::nameCount() - 1),
    // so a run can keep per-name data in arrays instead of hash maps.
    std::uint32_t id = 0;
};

// ---------------------------------------------------------------------------
// Literals

enum class LiteralType : std::uint8_t {
    Empty,
    Null,
    Nothing,
    Boolean,
    Integer,  // 16-bit, held in `integer`
    Long,     // 32-bit, held in `integer`
    Double,   // held in `number`
    String,   // held in `text`, quotes removed and "" unescaped
    Date,     // held in `number`: days since 1899-12-30, time of day as fraction
};

struct LiteralValue {
    LiteralType type = LiteralType::Empty;
    bool boolean = false;
    std::int32_t integer = 0;
    double number = 0.0;
    std::string_view text;
};

// ---------------------------------------------------------------------------
// Expressions

enum class ExprKind : std::uint8_t {
    Literal,     // LiteralExpr
    Identifier,  // IdentifierExpr
    Member,      // MemberExpr        a.b
    WithMember,  // WithMemberExpr    .b inside With
    Call,        // CallExpr          a(1, 2): call or index, decided at run time
    New,         // NewExpr           New ClassName
    Me,          // MeExpr
    Unary,       // UnaryExpr
    Binary,      // BinaryExpr
};

struct Expr {
    ExprKind kind;
    SourcePos pos;

    template <class T>
    const T& as() const {
        assert(kind == T::kKind);
        return static_cast<const T&>(*this);
    }
};

struct Argument {
    const Expr* value = nullptr;  // null for an omitted argument
    bool parenthesized = false;   // written as (expr): passed by value
};

struct LiteralExpr : Expr {
    static constexpr ExprKind kKind = ExprKind::Literal;
    LiteralValue value;
    // The value as a script sees it, made once when the text is parsed (a
    // template runs thousands of times) and kept by the Program.
    const automation::Variant* prebuilt = nullptr;
};

// `site` numbers the identifier within its Program (0 ..
// Program::identifierSiteCount() - 1): a run remembers there what the name
// turned out to mean.
struct IdentifierExpr : Expr {
    static constexpr ExprKind kKind = ExprKind::Identifier;
    Name name;
    std::uint32_t site;
};

// Every member access (`a.b` and `.b`) has a dense site number within its
// Program (0 .. Program::memberSiteCount() - 1): a run caches the member id it
// found there for the next time.
struct MemberExpr : Expr {
    static constexpr ExprKind kKind = ExprKind::Member;
    const Expr* object;
    Name member;
    std::uint32_t site;
};

// `.member` with the object of an enclosing With statement.
inline constexpr std::int32_t kNoWith = -1;

struct WithMemberExpr : Expr {
    static constexpr ExprKind kKind = ExprKind::WithMember;
    Name member;
    // WithStmt::depth of the innermost enclosing With of the same procedure (or
    // of the global code); kNoWith when there is none, which is a run-time error
    // when evaluated.
    std::int32_t withDepth;
    std::uint32_t site;
};

struct CallExpr : Expr {
    static constexpr ExprKind kKind = ExprKind::Call;
    const Expr* target;  // Identifier, Member, WithMember, Me or Call
    std::span<const Argument> args;
};

struct NewExpr : Expr {
    static constexpr ExprKind kKind = ExprKind::New;
    Name className;
};

struct MeExpr : Expr {
    static constexpr ExprKind kKind = ExprKind::Me;
};

enum class UnaryOp : std::uint8_t { Negate, Plus, Not };

struct UnaryExpr : Expr {
    static constexpr ExprKind kKind = ExprKind::Unary;
    UnaryOp op;
    const Expr* operand;
};

// Binary operators, from the tightest binding group to the loosest:
// ^ | * / | \ | Mod | + - | & | = <> < > <= >= Is | And | Or | Xor | Eqv | Imp
// (Not and unary minus sit between them as VBScript defines). All are left
// associative.
enum class BinaryOp : std::uint8_t {
    Power,
    Multiply,
    Divide,
    IntDivide,
    Modulo,
    Add,
    Subtract,
    Concat,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Is,
    And,
    Or,
    Xor,
    Eqv,
    Imp,
};

struct BinaryExpr : Expr {
    static constexpr ExprKind kKind = ExprKind::Binary;
    BinaryOp op;
    const Expr* left;
    const Expr* right;
};

// ---------------------------------------------------------------------------
// Statements

enum class StmtKind : std::uint8_t {
    Assign,     // AssignStmt
    Set,        // SetStmt
    Call,       // CallStmt
    Dim,        // DimStmt (Dim, and Public/Private variables)
    ReDim,      // ReDimStmt
    Const,      // ConstStmt
    If,         // IfStmt (block and single-line forms)
    Select,     // SelectStmt
    For,        // ForStmt
    ForEach,    // ForEachStmt
    Do,         // DoStmt
    While,      // WhileStmt
    With,       // WithStmt
    Exit,       // ExitStmt
    Erase,      // EraseStmt
    OnError,    // OnErrorStmt
    Randomize,  // RandomizeStmt
    Stop,       // StopStmt (no-op without a debugger)
};

struct Stmt {
    StmtKind kind;
    SourcePos pos;

    template <class T>
    const T& as() const {
        assert(kind == T::kKind);
        return static_cast<const T&>(*this);
    }
};

using StmtList = std::span<const Stmt* const>;

// `target = value`; target is an Identifier, Member, WithMember or Call.
struct AssignStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::Assign;
    const Expr* target;
    const Expr* value;
};

// `Set target = value`.
struct SetStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::Set;
    const Expr* target;
    const Expr* value;
};

// `f x, y`, `f(x)`, `Call f(x, y)`: see "Calls, indexes and arguments" above.
struct CallStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::Call;
    const Expr* callee;  // Identifier, Member, WithMember, Me or Call
    std::span<const Argument> args;
};

enum class Visibility : std::uint8_t { Public, Private };
// The access keyword a declaration was written with (None: Dim, or a bare Const).
enum class AccessKeyword : std::uint8_t { None, Public, Private };

// One declared variable. `Dim a()` is a dynamic array (isArray, no bounds);
// `Dim a(2, 3)` a fixed array with those upper bounds. Visibility matters at
// script and class level; Dim gives Public there.
struct VarDecl {
    Name name;
    SourcePos pos;
    Visibility visibility;
    bool isArray;
    std::span<const std::int32_t> upperBounds;
};

struct DimStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::Dim;
    AccessKeyword access;
    std::span<const VarDecl* const> variables;
};

struct ReDimItem {
    Name name;
    SourcePos pos;
    std::span<const Expr* const> upperBounds;
};

struct ReDimStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::ReDim;
    bool preserve;
    std::span<const ReDimItem> items;
};

struct ConstDecl {
    Name name;
    SourcePos pos;
    Visibility visibility;
    LiteralValue value;
};

struct ConstStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::Const;
    AccessKeyword access;
    std::span<const ConstDecl* const> constants;
};

struct IfBranch {
    const Expr* condition;
    StmtList body;
};

// If / ElseIf ... / Else: branches are tested in order; the single-line form
// `If c Then a : b Else d` gives the same shape.
struct IfStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::If;
    std::span<const IfBranch> branches;  // at least one
    bool hasElse;
    StmtList elseBody;
};

enum class CaseItemKind : std::uint8_t {
    Value,       // Case v
    Range,       // Case v To upper
    Comparison,  // Case Is <comparison> v
};

struct CaseItem {
    CaseItemKind kind;
    BinaryOp comparison;  // Comparison only: Equal ... GreaterEqual
    const Expr* value;
    const Expr* upper;  // Range only
};

struct CaseClause {
    SourcePos pos;
    std::span<const CaseItem> items;
    StmtList body;
};

struct SelectStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::Select;
    const Expr* subject;
    std::span<const CaseClause> cases;
    bool hasElse;
    StmtList elseBody;
};

struct ForStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::For;
    Name variable;
    const Expr* start;
    const Expr* end;
    const Expr* step;  // null: Step 1
    StmtList body;
};

struct ForEachStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::ForEach;
    Name variable;
    const Expr* collection;
    StmtList body;
};

enum class LoopTest : std::uint8_t {
    None,         // Do ... Loop
    WhileBefore,  // Do While c ... Loop
    UntilBefore,  // Do Until c ... Loop
    WhileAfter,   // Do ... Loop While c
    UntilAfter,   // Do ... Loop Until c
};

struct DoStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::Do;
    LoopTest test;
    const Expr* condition;  // null for LoopTest::None
    StmtList body;
};

// While ... Wend (cannot be left with Exit Do).
struct WhileStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::While;
    const Expr* condition;
    StmtList body;
};

struct WithStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::With;
    const Expr* object;
    std::int32_t depth;  // 0 for the outermost With of its procedure
    StmtList body;
};

enum class ExitTarget : std::uint8_t { Do, For, Sub, Function, Property };

// Exit Do / For leaves the innermost loop of that kind; the parser has checked
// that one encloses the statement in the same procedure.
struct ExitStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::Exit;
    ExitTarget target;
};

struct EraseStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::Erase;
    std::span<const Name> arrays;
};

// On Error Resume Next (resumeNext) / On Error GoTo 0.
struct OnErrorStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::OnError;
    bool resumeNext;
};

struct RandomizeStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::Randomize;
    const Expr* seed;  // null: seed from the timer
};

struct StopStmt : Stmt {
    static constexpr StmtKind kKind = StmtKind::Stop;
};

// ---------------------------------------------------------------------------
// Declarations

enum class ProcedureKind : std::uint8_t { Sub, Function, PropertyGet, PropertyLet, PropertySet };

// A parameter is ByRef unless written ByVal; `a()` declares an array parameter.
struct Parameter {
    Name name;
    SourcePos pos;
    bool byVal;
    bool isArray;
};

struct ProcedureDecl {
    ProcedureKind kind;
    Name name;
    SourcePos pos;  // of the name
    Visibility visibility;
    bool isDefault;  // Public Default member of its class
    std::span<const Parameter> parameters;
    StmtList body;
    std::span<const VarDecl* const> locals;       // every Dim of the body, in source order
    std::span<const ConstDecl* const> constants;  // every Const of the body
    std::int32_t withSlots;                       // deepest With nesting of the body
};

struct ClassDecl {
    Name name;
    SourcePos pos;  // of the name
    std::span<const VarDecl* const> fields;
    std::span<const ConstDecl* const> constants;
    std::span<const ProcedureDecl* const> procedures;  // source order
    const ProcedureDecl* defaultMember;                // null when none is marked Default
    const ProcedureDecl* initialize;                   // Sub Class_Initialize, or null
    const ProcedureDecl* terminate;                    // Sub Class_Terminate, or null
};

}  // namespace qm::vbscript

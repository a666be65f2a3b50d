#pragma once
// A compact S-expression form of the syntax tree, for tests and debugging.
//
//   x = -2 ^ 2 & "a"          (assign x (& (neg (^ 2 2)) "a"))
//   f (a), , b                (callstmt f (paren a) _ b)
//
// Literals print with VBScript's type suffix (5 Integer, 5& Long, 5# Double),
// strings quoted with "" escapes, dates as #yyyy-mm-dd hh:mm:ss#. Other forms:
// (. obj name) member, (. @0 name) With member at depth 0 (@none outside With),
// (call f args...), (new C), Me, (neg x), (pos x), (not x), (<op> a b); an
// omitted argument prints as _, a parenthesized one as (paren x). Statements
// and declarations print as (keyword ...) in the same style.

#include <string>

#include "qm/vbscript/program.h"
#include "qm/vbscript/syntax_tree.h"

namespace qm::vbscript {

std::string dump(const Expr& expr);
std::string dump(const Stmt& stmt);
std::string dump(StmtList statements);  // space-separated statements
std::string dump(const ProcedureDecl& procedure);
std::string dump(const ClassDecl& classDecl);
// (program [:explicit] classes... procedures... statements...)
std::string dump(const Program& program);

}  // namespace qm::vbscript

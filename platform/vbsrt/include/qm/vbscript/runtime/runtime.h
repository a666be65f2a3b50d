#pragma once
// The VBScript run-time library in one include, for the evaluator.
//
//   builtins.h   the built-in functions: lookup by name, arity, calling
//   constants.h  the intrinsic constants (vbCrLf, vbTextCompare...)
//   context.h    RuntimeContext: clock, MsgBox / InputBox hooks, Rnd state
//   random.h     the Rnd / Randomize generator

#include "qm/vbscript/runtime/builtins.h"
#include "qm/vbscript/runtime/constants.h"
#include "qm/vbscript/runtime/context.h"
#include "qm/vbscript/runtime/random.h"

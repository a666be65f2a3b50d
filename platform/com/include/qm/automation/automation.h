#pragma once
// The whole automation layer in one include, for the interpreter and hosts.
//
//   hresult.h          HResult codes, succeeded() / failed()
//   script_error.h     ScriptError, RuntimeError numbers and their texts
//   variant.h          Variant, Currency, Date, ErrorValue, VarType
//   variant_array.h    VariantArray (multi-dimensional, bounds, ReDim, locks)
//   text.h             character indexing in UTF-8, case, string comparison
//   date_time.h        OLE dates: parts, text form, parsing
//   conversions.h      CBool ... CStr rules, number text, IsNumeric, TypeName
//   operators.h        arithmetic, concatenation, logic, comparison, Is
//   dispatch.h         Dispatch, Ref / DispatchPtr, InvokeFlags, Enumerator
//   dispatch_object.h  DispatchObject and ClassBuilder: declarative members
//   invoke.h           calling objects with script error semantics, For Each
//   class_registry.h   ProgID registry behind CreateObject
//   dictionary.h       Scripting.Dictionary

#include "qm/automation/class_registry.h"
#include "qm/automation/conversions.h"
#include "qm/automation/date_time.h"
#include "qm/automation/dictionary.h"
#include "qm/automation/dispatch.h"
#include "qm/automation/dispatch_object.h"
#include "qm/automation/hresult.h"
#include "qm/automation/invoke.h"
#include "qm/automation/operators.h"
#include "qm/automation/script_error.h"
#include "qm/automation/text.h"
#include "qm/automation/variant.h"
#include "qm/automation/variant_array.h"

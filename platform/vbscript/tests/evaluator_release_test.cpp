// Releasing a value whose Class_Terminate changes the very container that
// releases it: variables, arrays, dictionaries, class fields, ByRef
// parameters and procedure locals. Each case must finish with the container
// in the state the script describes (and, in the sanitizer build, without
// touching freed memory).

#include <gtest/gtest.h>

#include <ostream>

#include "evaluator_support.h"

namespace qm::vbscript::testing {
namespace {

// Classes whose terminators reach back into the globals g, arr, d and h.
constexpr const char* kMeddlers =
    "Dim g, arr, d, h\n"
    "Class Plain\n Public V\nEnd Class\n"
    "Class Holder\n Public Item\nEnd Class\n"
    "Class ReassignGlobal\n Private Sub Class_Terminate() : Set g = New Plain : End Sub\nEnd Class\n"
    "Class ReDimArr\n Private Sub Class_Terminate() : ReDim arr(5) : End Sub\nEnd Class\n"
    "Class EraseArr\n Private Sub Class_Terminate() : Erase arr : End Sub\nEnd Class\n"
    "Class AssignArr\n Private Sub Class_Terminate() : arr = \"replaced\" : End Sub\nEnd Class\n"
    "Class DictClearer\n Private Sub Class_Terminate() : d.RemoveAll : End Sub\nEnd Class\n"
    "Class DictAdder\n Private Sub Class_Terminate() : d.Add \"new\" & Rnd, 1 : End Sub\nEnd Class\n"
    "Class FieldReplacer\n Private Sub Class_Terminate() : Set h.Item = New Plain : End Sub\nEnd Class\n"
    "Sub Clear(ByRef x) : Set x = Nothing : End Sub\n";

class ReleaseTest : public ScriptTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ReleaseTest, TerminatorSeesAConsistentContainer) {
    EXPECT_EQ(run(std::string(kMeddlers) + GetParam().script), GetParam().output);
}

// The terminator runs once the statement that let its object go is done, so
// what it stores wins over what that statement stored.
const ScriptCase kReleases[] = {
    {"SetNothingOnVariable", "Set g = New ReassignGlobal : Set g = Nothing : Out.Echo TypeName(g)", "Plain\n"},
    {"ByRefParameter", "Set g = New ReassignGlobal : Clear g : Out.Echo TypeName(g)", "Plain\n"},
    {"LetOverArrayThatReDims", "arr = Array(New ReDimArr, 2) : arr = Empty : Out.Echo UBound(arr)", "5\n"},
    {"LetOverArrayThatErases",
     "arr = Array(New EraseArr, 2) : arr = Array(1) : On Error Resume Next : n = UBound(arr) : Out.Echo Err.Number",
     "9\n"},
    {"LetOverArrayThatAssigns", "arr = Array(New AssignArr, 2) : arr = Empty : Out.Echo TypeName(arr)", "String\n"},
    {"EraseOfArrayThatReDims", "arr = Array(New ReDimArr, 2) : Erase arr : Out.Echo UBound(arr)", "5\n"},
    {"EraseOfFixedArrayThatAssigns",
     "Dim fixed(1)\nSet fixed(0) = New AssignArr : arr = 1 : Erase fixed : Out.Echo arr, IsEmpty(fixed(0))",
     "replaced True\n"},
    {"ReDimOfArrayThatErases",
     "ReDim arr(1) : Set arr(0) = New EraseArr : ReDim arr(3) : On Error Resume Next : arr(0) = 1 : Out.Echo "
     "Err.Number",
     "9\n"},
    {"ReDimPreserveDropsElementThatReDims",
     "ReDim arr(2) : Set arr(2) = New ReDimArr : ReDim Preserve arr(1) : Out.Echo UBound(arr)", "5\n"},
    {"ElementSetToNothing", "ReDim arr(1) : Set arr(0) = New ReDimArr : Set arr(0) = Nothing : Out.Echo UBound(arr)",
     "5\n"},
    {"ElementLetOverObject", "ReDim arr(1) : Set arr(1) = New AssignArr : arr(1) = 0 : Out.Echo arr", "replaced\n"},
    {"DictionaryRemoveAll",
     "Set d = CreateObject(\"Scripting.Dictionary\") : d.Add \"a\", New DictClearer : d.Add \"b\", New DictClearer : "
     "d.RemoveAll : Out.Echo d.Count",
     "0\n"},
    {"DictionaryRemove",
     "Set d = CreateObject(\"Scripting.Dictionary\") : d.Add \"a\", New DictAdder : d.Add \"b\", 1 : d.Remove \"a\" : "
     "Out.Echo d.Count, d.Exists(\"a\"), d(\"b\")",
     "2 False 1\n"},
    {"DictionaryItemReplaced",
     "Set d = CreateObject(\"Scripting.Dictionary\") : d.Add \"a\", New DictClearer : d(\"a\") = 5 : Out.Echo d.Count",
     "0\n"},
    {"DictionaryItemSetAgain",
     "Set d = CreateObject(\"Scripting.Dictionary\") : d.Add \"a\", New DictAdder : Set d(\"a\") = New Plain : "
     "Out.Echo d.Count, TypeName(d(\"a\"))",
     "2 Plain\n"},
    {"DictionaryReleasedWhole",
     "Set d = CreateObject(\"Scripting.Dictionary\") : d.Add \"a\", New DictAdder : "
     "Set d = CreateObject(\"Scripting.Dictionary\") : Out.Echo d.Count",
     "1\n"},
    {"ClassFieldReplaced",
     "Set h = New Holder : Set h.Item = New FieldReplacer : Set h.Item = Nothing : Out.Echo TypeName(h.Item)",
     "Plain\n"},
    {"ClassFieldReleasedWithOwner",
     "Set h = New Holder : Set h.Item = New ReDimArr : arr = 0 : Set h = Nothing : Out.Echo UBound(arr)", "5\n"},
    {"LocalsAtScopeExit", "Sub S() : Dim loc : loc = Array(New ReDimArr) : arr = 1 : End Sub\nS : Out.Echo UBound(arr)",
     "5\n"},
    {"LoopVariableReplaced",
     "For Each x In Array(New ReDimArr, New AssignArr) : arr = 0 : Next : Set x = Nothing : Out.Echo arr",
     "replaced\n"},
};
INSTANTIATE_TEST_SUITE_P(Releases, ReleaseTest, ::testing::ValuesIn(kReleases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::vbscript::testing

// The navigation members as a template uses them, from VBScript text run on
// the interpreter: For Each over children, Count and Item, object arguments
// of the wrong kind, and the earlier children of an alter run.

#include <gtest/gtest.h>

#include <string>

#include "delta_fixture.h"
#include "nbx/meta_type_ids.h"
#include "objects/object_wrapper.h"
#include "qm/automation/conversions.h"
#include "qm/vbscript/script_engine.h"

namespace tpx {
namespace {

using qm::automation::Variant;

// Runs `text`, then its Function Walk, and answers what Walk answered, or
// the error the script met.
std::string walk(const std::string& text, qm::automation::DispatchPtr table) {
    qm::vbscript::ScriptEngine engine;
    std::string error;
    engine.setErrorHandler([&](const qm::vbscript::ScriptErrorReport& report) {
        error = report.description + " at line " + std::to_string(report.line);
    });
    engine.addNamedItem("Table", std::move(table), qm::vbscript::kNamedItemVisible);
    if (engine.addText(text, "template") != qm::vbscript::ScriptStatus::Success) return error;
    Variant result;
    if (engine.callProcedure("Walk", {}, &result) != qm::vbscript::ScriptStatus::Success) return error;
    return qm::automation::toString(result);
}

TEST(ChildrenScript, ForEachCountAndItemOverTheChildrenOfATable) {
    tpx_test::delta_fixture f;
    const std::string text = R"(
Function Walk()
    Dim column, text
    For Each column In Table.Children("Column")
        text = text & Table.ChildOrder(column) & ";"
    Next
    For Each column In Table.Children("Trigger")
        text = text & "never;"
    Next
    Dim columns : Set columns = Table.Children("Column")
    text = text & columns.Count & ";" & Table.ChildOrder(columns.Item(3)) & ";" & Table.ChildOrder(columns(1)) & ";"
    On Error Resume Next
    Dim outside : Set outside = columns.Item(columns.Count + 1)
    text = text & Err.Number & ";"
    Err.Clear
    On Error GoTo 0
    text = text & (Table.ChildByName("Column", "note") Is Nothing) & ";"
    text = text & (Table.ChildByName("Column", "Missing") Is Nothing) & ";"
    ' A collection where a wrapper is asked for: no error, -1.
    text = text & Table.ChildOrder(columns) & ";"
    text = text & Table.HasChildrenByType("Column") & ";" & CreateObject("TPX.QMObjectCollection").Count
    Walk = text
End Function
)";
    EXPECT_EQ(walk(text, TPXObject::CreateForObject(f.orders)), "0;1;2;3;4;2;0;9;False;True;-1;True;0");
}

TEST(ChildrenScript, AnAlterTemplateReadsTheEarlierChildren) {
    tpx_test::delta_fixture f;
    TPXClientContext alter(f.modified(nbx::meta_type::table, "Orders"), f.m.model().model_id(), nullptr);
    alter.SetTransactionSummary(f.summary);
    tpx_test::running_script running(alter);
    // Which of the earlier columns are changes (modified or deleted) and
    // which the template reads live.
    const std::string text = R"(
Function Walk()
    Dim column, text
    For Each column In Table.OriginalChildren("Column")
        If Not column.ModifiedProperties Is Nothing Then
            text = text & "modified;"
        ElseIf Not column.OldOwner Is Nothing Then
            text = text & "deleted;"
        Else
            text = text & "live;"
        End If
    Next
    Walk = text & Table.ModifiedChildrenPosition.Item(1).OldPosition & ">" & _
        Table.ModifiedChildrenPosition.Item(1).NewPosition
End Function
)";
    const auto orders = TPXObject::Create(f.modified(nbx::meta_type::table, "Orders"), f.m.model().model_id());
    EXPECT_EQ(walk(text, orders), "live;modified;live;deleted;1>2");
}

}  // namespace
}  // namespace tpx

namespace tpx {
namespace {

// With the properties of the wrappers: what an alter template writes when it
// names the columns as they were before the span, and what a forward one
// names now.
TEST(ChildrenScript, TemplatesNameTheChildrenAsTheyAreAndAsTheyWere) {
    tpx_test::delta_fixture f;
    const std::string text = R"(
Function Walk()
    Dim column, text
    For Each column In Table.Children("Column")
        text = text & column.Name & ","
    Next
    text = text & "|"
    For Each column In Table.OriginalChildren("Column")
        text = text & column.OriginalProperty("Name").AsString & ","
    Next
    Walk = text
End Function
)";
    const auto orders = TPXObject::Create(f.modified(nbx::meta_type::table, "Orders"), f.m.model().model_id());
    {
        TPXClientContext forward(f.orders, nullptr);
        tpx_test::running_script running(forward);
        EXPECT_EQ(walk(text, orders), "Id,Note,Total,Added,|Id,Note,Total,Added,");
    }
    TPXClientContext alter(f.modified(nbx::meta_type::table, "Orders"), f.m.model().model_id(), nullptr);
    alter.SetTransactionSummary(f.summary);
    tpx_test::running_script running(alter);
    EXPECT_EQ(walk(text, orders), "Id,Note,Total,Added,|Id,Amount,Note,Stale,");
}

}  // namespace
}  // namespace tpx

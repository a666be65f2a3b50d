// Property reading and writing as templates and user scripts do it: VBScript
// texts run on the interpreter against object wrappers handed in by name.

#include <gtest/gtest.h>

#include <string>

#include "alter_run.h"
#include "objects/object_wrapper.h"
#include "opf/object_names.h"
#include "qm/automation/conversions.h"
#include "qm/vbscript/script_engine.h"
#include "script_test_model.h"

namespace tpx {
namespace {

using qm::automation::Variant;
using qm::vbscript::ScriptEngine;
using qm::vbscript::ScriptStatus;

// Runs `script`, which defines Function Run(), with the named wrappers and
// answers what Run answers (or the error that stopped it).
class ScriptRun {
public:
    void name(const char* item, qm::automation::DispatchPtr object) {
        engine_.addNamedItem(item, std::move(object), qm::vbscript::kNamedItemVisible);
    }
    std::string run(const std::string& script) {
        if (engine_.addText(script, "test") != ScriptStatus::Success) return "error: " + lastError();
        Variant result;
        if (engine_.callProcedure("Run", {}, &result) != ScriptStatus::Success) return "error: " + lastError();
        return qm::automation::toString(result);
    }

private:
    std::string lastError() const {
        const auto& error = engine_.lastError();
        return error ? std::to_string(error->number) + " " + error->description : "?";
    }
    ScriptEngine engine_;
};

TEST(ScriptDriven, ATemplateReadsPropertiesItsWay) {
    tpx_test::object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "Orders");
    opf::object* column = m.create(nbx::meta_type::column, table, "Id");
    m.commit();
    ScriptRun script;
    script.name("Table", TPXObject::CreateForObject(table));
    script.name("Column", TPXObject::CreateForObject(column));
    EXPECT_EQ(script.run(R"(
Function Run()
    Dim text, p
    text = Table.Property("Name").AsString & "." & Column.Property("Name").AsString
    text = text & "|" & Table.Property("Type").AsString & "|" & CStr(Table.HasProperty("Type"))
    If Table.Property("Generate").AsBoolean Then text = text & "|generate"
    If Table.Property("Definition").IsNull Then text = text & "|no definition"
    If Table.PropertyById(2) Is Nothing Then text = text & "|nothing by id"
    For Each p In Column.Properties
        If p.Name = "Name" Then text = text & "|" & p.Type & "=" & p.Value.AsString
    Next
    Run = text
End Function
)"),
              "Orders.Id|Relational|False|generate|no definition|nothing by id|1=Id");
}

TEST(ScriptDriven, AScriptConvertsValuesAndSetsThemInsideATransaction) {
    tpx_test::object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "Orders");
    m.commit();
    ScriptRun script;
    script.name("Table", TPXObject::CreateForObject(table));
    const std::string setName = R"(
Function Run()
    Dim v
    Set v = Table.Property("Name")
    v.FromString "Invoices"
    Run = CStr(Table.SetProperty("Name", v)) & "|" & Table.Property("Name").AsString
End Function
)";
    // Outside a transaction the set is refused.
    EXPECT_EQ(script.run(setName), "False|Orders");
    m.begin();
    EXPECT_EQ(script.run(setName), "True|Invoices");
    m.commit();
    EXPECT_EQ(opf::object_name(table), "Invoices");

    // A value made by the script holds nothing; a Short keeps the low 16
    // bits of what it is given.
    EXPECT_EQ(script.run(R"(
Function Run()
    Dim v, fill
    Set v = CreateObject("TPX.QMPropertyValue")
    Set fill = Table.Property("Fill Factor")
    fill.FromInteger 70000
    Run = CStr(v.IsNull) & "|" & v.AsString & "|" & CStr(Table.SetProperty("Name", v)) & "|" & fill.AsInteger
End Function
)"),
              "True||False|4464");
}

TEST(ScriptDriven, AScriptWritesThroughTheModelsTransactions) {
    tpx_test::object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "Orders");
    m.commit();
    ScriptRun script;
    script.name("Table", TPXObject::CreateForObject(table));
    EXPECT_EQ(script.run(R"(
Function Run()
    Dim model, v, text
    Set model = Table.Model
    Set v = Table.Property("Name")
    v.FromString "Invoices"
    text = CStr(Table.SetProperty("Name", v))
    model.BeginTransaction "Rename"
    text = text & "|" & CStr(Table.SetProperty("Name", v)) & "|" & CStr(Table.DeleteProperty("Definition"))
    model.EndTransaction
    text = text & "|" & Table.Name
    model.Undo
    Run = text & "|" & Table.Property("Name").AsString
End Function
)"),
              "False|True|False|Invoices|Orders");
}

TEST(ScriptDriven, AnAlterTemplateReadsTheEarlierNameOfARenamedColumn) {
    tpx_test::AlterRun run;
    ASSERT_TRUE(run.ok);
    const opf::guid model = run.m.model().model_id();
    ScriptRun script;
    script.name("Renamed", TPXObject::Create(run.recordOf(run.renamed->id()), model));
    script.name("Dropped", TPXObject::Create(run.recordOf(run.droppedId), model));
    EXPECT_EQ(script.run(R"(
Function Run()
    Dim text
    If Renamed.HasOriginalProperty("Name") Then
        text = "RENAME " & Renamed.OriginalProperty("Name").AsString & " TO " & Renamed.Property("Name").AsString
    End If
    text = text & "|" & Dropped.Property("Create Script").AsString
    text = text & "|" & Dropped.Property("Partitioning Key Column").AsObject.Name
    If Renamed.OriginalProperty("Definition") Is Nothing Then text = text & "|no definition before"
    Run = text
End Function
)"),
              "RENAME A TO A2|CREATE generic|X|no definition before");
}

}  // namespace
}  // namespace tpx

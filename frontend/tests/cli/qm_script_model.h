#pragma once

// Models built from outside the program, as an automation user builds them:
// a VBScript run by qm-script with the program's plug-ins. The script gets a
// few helpers first (qmScriptModelHelpers) and saves the model itself. A
// model of two states is one file: the first state, saved with its history
// kept, then one transaction, the change, whose alter script
// `quillmarsh-ddl --alter --last 1` writes.

#include <filesystem>
#include <fstream>
#include <string>

#include "program_run.h"

// The helpers every script starts with: `fw`, `model` and `root` of a new
// model; SetText (a value from its text), SetRef and AddRef (a reference, or
// one more in a list), NewObject, UseDatabase, NewColumn (a built-in Type by
// name), NewKey, NewRelation (to the parent's primary key), NewOptions (an
// option set with the named options on) and KeepHistory.
inline const char* const qmScriptModelHelpers = R"(Option Explicit
Dim fw, model, root
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.CreateModel()
Set root = model.AsObject
Sub SetText(obj, propertyName, text)
    Dim value
    Set value = model.CreatePropertyValue(obj.TypeName, propertyName)
    If value Is Nothing Then Err.Raise 5, , obj.TypeName & " has no property " & propertyName
    value.FromString text
    If Not obj.SetProperty(propertyName, value) Then Err.Raise 5, , "cannot set " & propertyName & " of " & obj.Name
End Sub
Function NewReference(target)
    Set NewReference = model.CreatePropertyValue("Relation", "Parent Table")
    NewReference.FromObject target
End Function
Sub SetRef(obj, propertyName, target)
    If Not obj.SetProperty(propertyName, NewReference(target)) Then Err.Raise 5, , "cannot set " & propertyName & " of " & obj.Name
End Sub
' A list property takes one more element per SetProperty of one reference.
Sub AddRef(obj, propertyName, target)
    If Not obj.SetProperty(propertyName, NewReference(target)) Then Err.Raise 5, , "cannot add to " & propertyName & " of " & obj.Name
End Sub
Function NewObject(typeName, owner, name)
    Set NewObject = fw.CreateObject(typeName, owner)
    If NewObject Is Nothing Then Err.Raise 5, , "cannot create a " & typeName
    If name <> "" Then SetText NewObject, "Name", name
End Function
Sub UseDatabase(databaseName)
    SetRef root, "Current Database", fw.CreateObject(databaseName, root)
End Sub
Function NewColumn(table, name, typeName)
    Dim datatype
    Set NewColumn = NewObject("Column", table, name)
    Set datatype = root.ChildByName("Type", typeName)
    If datatype Is Nothing Then Err.Raise 5, , "the database has no type " & typeName
    SetRef NewColumn, "Datatype", datatype
End Function
Function NewKey(table, name, primary, columns)
    Dim column
    Set NewKey = NewObject("Key Constraint", table, name)
    If primary Then SetText NewKey, "Type", "1" Else SetText NewKey, "Type", "0"
    For Each column In columns
        AddRef NewKey, "Columns", column
    Next
End Function
Function NewRelation(child, parent, name)
    Set NewRelation = NewObject("Relation", child, name)
    SetText NewRelation, "Type", "1"
    SetRef NewRelation, "Parent Table", parent
    SetRef NewRelation, "Parent Key", parent.Property("Primary Key").AsObject
End Function
Function NewOptions(name, alter, optionNames)
    Dim optionName
    Set NewOptions = NewObject("Schema Gen Option Set", root, name)
    If alter Then SetText NewOptions, "Is Alter Script Schema Generation", "True"
    For Each optionName In optionNames
        SetText NewOptions, optionName, "True"
    Next
End Function
Sub KeepHistory()
    SetText root, "Save Undo Stack", "True"
End Sub
)";

// Writes the helpers and `body` as a script into `folder` and runs it with
// qm-script and the program's plug-ins; `arguments` are the script's own.
inline cli_program_run runQmScriptModel(const std::string& qmScript, const std::string& pluginFolder,
                                        const std::filesystem::path& folder, const std::string& body,
                                        const std::string& arguments) {
    const std::filesystem::path script = folder / "build_model.vbs";
    std::ofstream(script, std::ios::binary | std::ios::trunc) << qmScriptModelHelpers << body;
    return cliRunProgram("QM_PLUGIN_DIR=" + cliQuotedForShell(pluginFolder) +
                             " XDG_DATA_HOME=" + cliQuotedForShell((folder / "no-user-data").string()) + " " +
                             cliQuotedForShell(qmScript) + " " + cliQuotedForShell(script.string()) + " " + arguments,
                         folder / "qm-script-stderr.txt");
}

' Partition, Create Script: one range of a table's PARTITION BY RANGE:
' [PARTITION <name>] STARTING FROM (...) ENDING AT (...) [IN <tablespace>],
' or the boundary and EVERY for a repeated range.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Starts, Ends
    Starts = Db2Values(Obj, "Range Values")
    Ends = Db2Values(Obj, "Range End Values")
    Text = ""
    If GlobalNamespacePropText(Obj, "Every") = "" And GenerateName(Obj) Then Text = "PARTITION " & Db2Ident(Obj.Name, Options, Context) & " "
    If Starts <> "" Then Text = Text & "STARTING FROM (" & Starts & ")" & GlobalNamespaceStateWord(Obj, "Start Is Inclusive", " INCLUSIVE", " EXCLUSIVE")
    If Ends <> "" Then
        If Starts <> "" Then Text = Text & " "
        Text = Text & "ENDING AT (" & Ends & ")" & GlobalNamespaceStateWord(Obj, "End Is Inclusive", " INCLUSIVE", " EXCLUSIVE")
    End If
    If GlobalNamespacePropText(Obj, "Every") <> "" Then
        Text = Text & " EVERY (" & Obj.Property("Every").AsString
        If GlobalNamespacePropText(Obj, "Duration") <> "" Then Text = Text & " " & Obj.Property("Duration").AsString
        Text = Text & ")"
    ElseIf Db2RefName(Obj, "TABLESPACE") <> "" Then
        Text = Text & " IN " & Db2Ident(Db2RefName(Obj, "TABLESPACE"), Options, Context)
    End If
    Document.Write Text
End Sub

' The values of a list property joined by ", ".
Function Db2Values(Obj, PropName)
    Dim Item
    Db2Values = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    For Each Item In Obj.Property(PropName).AsVector
        If Db2Values <> "" Then Db2Values = Db2Values & ", "
        Db2Values = Db2Values & Item.AsString
    Next
End Function

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

' The name of the object a reference property names, or the property's text
' when it names none; "" when the object has no such property.
Function Db2RefName(Obj, PropName)
    Dim Target
    Db2RefName = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    Set Target = Obj.Property(PropName).AsObject
    If Target Is Nothing Then
        Db2RefName = Obj.Property(PropName).AsString
    Else
        Db2RefName = Target.Name
    End If
End Function

' Column and Table Check Constraint, Search Condition: the condition the check's kind
' describes.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Owner, Name, Child, Text
    Set Owner = Obj.Owner
    Name = ""
    If Not Owner Is Nothing Then Name = MyIdent(Owner.Name, Options, Context)
    Select Case GlobalNamespacePropText(Obj, "Type")
        Case "Expression"
            Text = ""
            For Each Child In Obj.Children("Table Based Expression")
                Text = Text & GlobalNamespacePropText(Child, "SQL DDL")
            Next
            Document.Write Text
        Case "Script"
            Document.Write "Overwrite this script to do something else..."
        Case "MinMax"
            Document.Write Name & " " & GlobalNamespacePropText(Obj, "Min Condition") & " " & GlobalNamespacePropText(Obj, "Min Value")
            If GlobalNamespacePropText(Obj, "Max Value") <> "" Then
                Document.Write " AND " & Name & " " & GlobalNamespacePropText(Obj, "Max Condition") & " " & Obj.Property("Max Value").AsString
            End If
        Case "ValidValues"
            If Obj.HasProperty("Valid Values") Then Document.Write Name & " " & Obj.Property("Valid Values").AsObject.CreateStatement
    End Select
End Sub

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' Column and Table Check Constraint, Search Condition: the condition the
' check's kind describes.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Child, Text, List
    Name = ""
    If Obj.Owner.TypeName = "Column" Then Name = AccIdent(Obj.Owner.Name, Options, Context)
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
            If GlobalNamespacePropText(Obj, "Max Value") <> "" Then Document.Write " AND " & Name & " " & GlobalNamespacePropText(Obj, "Max Condition") & " " & Obj.Property("Max Value").AsString
        Case "ValidValues"
            Set List = AccRef(Obj, "Valid Values")
            If Not List Is Nothing Then Document.Write Name & " " & List.CreateStatement
        Case "NotNull"
            Document.Write Name & " IS NOT NULL"
    End Select
End Sub

' The name between the family's quotes (brackets when the options say so,
' else back quotes), the closing quote inside doubled, when the options ask
' for quoted names or the name needs them.
Function AccIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or InStr(Name, "]") > 0 Then
        If GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
            AccIdent = "[" & Replace(Name, "]", "]]") & "]"
        Else
            AccIdent = "`" & Replace(Name, "`", "``") & "`"
        End If
    Else
        AccIdent = Name
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function AccRef(Obj, PropName)
    Set AccRef = Nothing
    If Obj.HasProperty(PropName) Then Set AccRef = Obj.Property(PropName).AsObject
End Function

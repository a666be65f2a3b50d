' Column and Table Check Constraint, Details Script: [CONSTRAINT <name>]
' CHECK [NOT FOR REPLICATION] (<condition>); nothing for a check without a
' condition or of kind NotNull (the column's NOT NULL says it).
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Condition, Text, Owner
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If GlobalNamespacePropText(Obj, "Type") = "NotNull" Then Exit Sub
    Condition = Obj.Evaluate("Search Condition")
    If Condition = "" Then Exit Sub
    Text = ""
    Set Owner = TableOwner(Obj)
    If GenerateName(Obj) Then
        If Owner Is Nothing Then
            Text = "CONSTRAINT " & SqsIdent(Obj.Name, Options, Context) & " "
        ElseIf Owner.TypeName <> "Table Template" Then
            Text = "CONSTRAINT " & SqsIdent(Obj.Name, Options, Context) & " "
        End If
    End If
    Text = Text & "CHECK "
    If GlobalNamespacePropBool(Obj, "Not For Replication", False) Then Text = Text & "NOT FOR REPLICATION "
    Document.Write Text & "(" & Condition & ")"
End Sub

' The name as an identifier: between the family's quotes (brackets when the
' options say so, else double quotes), the closing quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function SqsIdent(Name, Options, Context)
    Dim Quote
    Quote = GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or IsReservedWord(Name)
    If InStr(Name, "]") > 0 Or InStr(Name, """") > 0 Or InStr(Name, "[") > 0 Then Quote = True
    If Not Quote Then
        SqsIdent = Name
    ElseIf GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
        SqsIdent = "[" & Replace(Name, "]", "]]") & "]"
    Else
        SqsIdent = """" & Replace(Name, """", """""") & """"
    End If
End Function

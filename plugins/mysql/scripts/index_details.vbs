' Index, Details Script: the index as ALTER TABLE ... ADD writes it: [UNIQUE]
' [FULLTEXT] INDEX <name> [USING <method>] (<columns>), a column the index
' holds the first characters of with their number after it; nothing without
' members.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Member, Column, Members, Text, Prefix
    Members = ""
    For Each Member In Obj.Children("Index Member")
        Set Column = MyRef(Member, "Column")
        If Not Column Is Nothing Then
            If Members <> "" Then Members = Members & ", "
            Members = Members & MyIdent(Column.Name, Options, Context)
            Prefix = GlobalNamespacePropText(Member, "Prefix Length")
            If Prefix <> "" And Prefix <> "0" Then Members = Members & "(" & Prefix & ")"
            If GlobalNamespacePropBool(Member, "Descending", False) Then Members = Members & " DESC"
        End If
    Next
    If Members = "" Then Exit Sub
    Text = ""
    If GlobalNamespacePropBool(Obj, "Unique", False) Then Text = Text & " UNIQUE"
    If GlobalNamespacePropBool(Obj, "FULLTEXT", False) Then Text = Text & " FULLTEXT"
    Text = Text & " INDEX " & MyIdent(Obj.Name, Options, Context)
    If GlobalNamespacePropText(Obj, "Storage Type") <> "" Then Text = Text & " USING " & Obj.Property("Storage Type").AsString
    Document.Write Mid(Text, 2) & " (" & Members & ")"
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

' The object a reference property names; Nothing when it names none.
Function MyRef(Obj, PropName)
    Set MyRef = Nothing
    If Obj.HasProperty(PropName) Then Set MyRef = Obj.Property(PropName).AsObject
End Function

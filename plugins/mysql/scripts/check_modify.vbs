' Column Check Constraint, Create and Alter Script: a column's named check is
' a constraint of its table under its name. A new one is added; a changed
' one is dropped under its name of before and added as it is now, in one
' statement. The check a column's line holds (one without a name of its
' own) is made, changed and dropped with the column's line, written again
' by MODIFY.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Column, Table, Clause, Text, Inline, WasInline
    If Obj.Name = "Not_Null_Constraint" Or GlobalNamespacePropText(Obj, "Type") = "NotNull" Then Exit Sub
    Set Column = Obj.OldOwner
    If Column Is Nothing Then Set Column = Obj.Owner
    If Column Is Nothing Then Exit Sub
    Set Table = Column.Owner
    If Table Is Nothing Then Exit Sub
    Clause = MyCheckClause(Obj, Options, Context)
    Inline = False
    If Not Obj.Owner Is Nothing Then Inline = MyInColumnLine(Obj, Obj.Owner)
    WasInline = False
    If Not IsNewObject(Obj) Then WasInline = MyWasUnnamed(Obj)
    Text = ""
    If Not IsNewObject(Obj) And Not WasInline Then Text = vbCrLf & vbTab & "DROP CONSTRAINT " & MyIdent(OriginalObjectName(Obj), Options, Context)
    If Inline Or WasInline Then
        If Text <> "" Then Text = Text & ","
        Text = Text & vbCrLf & vbTab & "MODIFY " & Obj.Owner.Evaluate("Details Script")
    End If
    If Clause <> "" And Not Inline Then
        If Text <> "" Then Text = Text & ","
        Text = Text & vbCrLf & vbTab & "ADD " & Clause
    End If
    If Text = "" Then Exit Sub
    Document.Write MyHeader("--", "CREATE CHECK CONSTRAINT", Obj.Name, Options)
    Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & Text & Delim(Options)
End Sub

' [CONSTRAINT <name> ]CHECK (<condition>) of a generated check; "" when it
' is not generated or has no condition.
Function MyCheckClause(Check, Options, Context)
    Dim Condition
    MyCheckClause = ""
    If Not GlobalNamespacePropBool(Check, "Generate", True) Then Exit Function
    Condition = Check.Evaluate("Search Condition")
    If Condition = "" Then Exit Function
    MyCheckClause = "CHECK (" & Condition & ")"
    If GenerateName(Check) Then MyCheckClause = "CONSTRAINT " & MyIdent(Check.Name, Options, Context) & " " & MyCheckClause
End Function

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' The object's name, after its database when it has one and schema names are
' generated.
Function MyName(Obj, Options, Context)
    Dim Schema
    MyName = MyIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then MyName = MyIdent(Schema, Options, Context) & "." & MyName
End Function

' Three header lines when headers are generated.
Function MyHeader(Dashes, Label, Name, Options)
    MyHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        MyHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' Whether the check had no name of its own before the change ("Generate
' Name" off then): its column's line held it.
Function MyWasUnnamed(Check)
    Dim Props, Prop
    MyWasUnnamed = Not GenerateName(Check)
    If Not IsObject(Check.ModifiedProperties) Then Exit Function
    Set Props = Check.ModifiedProperties
    If Props Is Nothing Then Exit Function
    For Each Prop In Props
        If Prop.Name = "Generate Name" Then MyWasUnnamed = Not MyWasUnnamed
    Next
End Function

' Whether the column's line holds the check: the line (the column's Details
' Script) is where a check without a name of its own is written.
Function MyInColumnLine(Check, Column)
    MyInColumnLine = False
    If GenerateName(Check) Then Exit Function
    MyInColumnLine = InStr(Column.Evaluate("Details Script"), " CHECK (" & Check.Evaluate("Search Condition") & ")") > 0
End Function

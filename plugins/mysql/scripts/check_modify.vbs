' Column Check Constraint, Create and Alter Script: a column's check is a
' constraint of its table under its own name. A new one is added; a changed
' one is dropped under its name of before and added as it is now, in one
' statement.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Column, Table, Clause, Text
    If Obj.Name = "Not_Null_Constraint" Or GlobalNamespacePropText(Obj, "Type") = "NotNull" Then Exit Sub
    Set Column = Obj.OldOwner
    If Column Is Nothing Then Set Column = Obj.Owner
    If Column Is Nothing Then Exit Sub
    Set Table = Column.Owner
    If Table Is Nothing Then Exit Sub
    Clause = MyCheckClause(Obj, Options, Context)
    Text = ""
    If Not IsNewObject(Obj) Then Text = vbCrLf & vbTab & "DROP CONSTRAINT " & MyIdent(OriginalObjectName(Obj), Options, Context)
    If Clause <> "" Then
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

' Check Constraint of a table, Create and Alter Script: a new check is added
' to its table; a changed one is dropped under its name of before and added
' as it is now, in one statement. A check that had no name of its own was
' named by the server when it was made: the script cannot reach it, and says
' so instead of adding it a second time.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Clause, Text
    If GlobalNamespacePropText(Obj, "Type") = "NotNull" Then Exit Sub
    Set Table = Obj.OldOwner
    If Table Is Nothing Then Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Text = ""
    If Not IsNewObject(Obj) Then
        If MyWasUnnamed(Obj) Then
            Document.Write MyUnnamedNote(Obj, Table)
            Exit Sub
        End If
        Text = vbCrLf & vbTab & "DROP CONSTRAINT " & MyIdent(OriginalObjectName(Obj), Options, Context)
    End If
    Clause = MyTableCheckClause(Obj, Options, Context)
    If Clause <> "" Then
        If Text <> "" Then Text = Text & ","
        Text = Text & vbCrLf & vbTab & "ADD " & Clause
    End If
    If Text = "" Then Exit Sub
    Document.Write MyHeader("--", "CREATE CHECK CONSTRAINT", Obj.Name, Options)
    Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & Text & Delim(Options)
End Sub

' [CONSTRAINT <name> ]CHECK (<condition>) of a generated check of the
' table, named when it has a name of its own; "" when it is not generated or
' has no condition.
Function MyTableCheckClause(Check, Options, Context)
    Dim Condition
    MyTableCheckClause = ""
    If Not GlobalNamespacePropBool(Check, "Generate", True) Then Exit Function
    Condition = Check.Evaluate("Search Condition")
    If Condition = "" Then Exit Function
    MyTableCheckClause = "CHECK (" & Condition & ")"
    If MyNamed(Check) Then MyTableCheckClause = "CONSTRAINT " & MyIdent(Check.Name, Options, Context) & " " & MyTableCheckClause
End Function

' Whether the check had no name of its own before the change ("Generate
' Name" off then).
Function MyWasUnnamed(Check)
    Dim Props, Prop
    MyWasUnnamed = Not MyNamed(Check)
    If Not IsObject(Check.ModifiedProperties) Then Exit Function
    Set Props = Check.ModifiedProperties
    If Props Is Nothing Then Exit Function
    For Each Prop In Props
        If Prop.Name = "Generate Name" Then MyWasUnnamed = Not MyWasUnnamed
    Next
End Function

' The line of the script that tells why a check without a name of its own
' is left as it stands: the server named it, under a name the model does not
' know.
Function MyUnnamedNote(Check, Table)
    MyUnnamedNote = "-- The check " & CommentText(Check.Name) & " of the table " & CommentText(Table.Name) & _
        " has no name of its own: the server named it, so this script cannot drop or change it. Drop it under the name the server gave it." & vbCrLf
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

' Whether the check is written under its name: its "Generate Name" as the
' model reads it, the one that follows its name included.
Function MyNamed(Check)
    MyNamed = Check.Property("Generate Name").AsBoolean
End Function

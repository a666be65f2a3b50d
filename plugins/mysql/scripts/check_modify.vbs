' Column Check Constraint, Create and Alter Script: a column's named check is
' a constraint of its table under its name. A new one is added; a changed
' one is dropped under its name of before and added as it is now, in one
' statement. The check a column's line holds (its first one without a name
' of its own) is made, changed and dropped with the column's line, written
' again by MODIFY; a further one without a name of its own is a constraint
' of the table under its name, as the script says.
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
    If Not Obj.Owner Is Nothing Then Inline = MyIsLineCheck(Obj, Obj.Owner)
    WasInline = False
    If Not IsNewObject(Obj) Then WasInline = MyWasLineCheck(Obj, Column)
    Text = ""
    If Not IsNewObject(Obj) And Not WasInline Then Text = vbCrLf & vbTab & "DROP CONSTRAINT " & MyIdent(OriginalObjectName(Obj), Options, Context)
    If Inline Or WasInline Then
        If Text <> "" Then Text = Text & ","
        ' A check that leaves the line hands it to the column's next check
        ' without a name of its own, a constraint of the table until now.
        If WasInline And Not Inline Then Text = Text & MyDropOfNextInLine(Obj.Owner, Options, Context)
        Text = Text & vbCrLf & vbTab & "MODIFY " & Obj.Owner.Evaluate("Details Script")
    End If
    If Clause <> "" And Not Inline Then
        If Text <> "" Then Text = Text & ","
        Text = Text & vbCrLf & vbTab & "ADD " & Clause
    End If
    ' A check that takes the line from another makes that one a constraint of
    ' the table under its name.
    If Inline And Not WasInline Then Text = Text & MyAddOfFormerInLine(Obj, Column, Options, Context)
    If Text = "" Then Exit Sub
    Document.Write MyHeader("--", "CREATE CHECK CONSTRAINT", Obj.Name, Options)
    If Clause <> "" And Not Inline And Not MyNamed(Obj) Then Document.Write MyLineNote(Obj, Obj.Owner)
    Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & Text & Delim(Options)
End Sub

' CONSTRAINT <name> CHECK (<condition>) of a generated check outside its
' column's line; "" when it is not generated or has no condition.
Function MyCheckClause(Check, Options, Context)
    Dim Condition
    MyCheckClause = ""
    If Not GlobalNamespacePropBool(Check, "Generate", True) Then Exit Function
    Condition = Check.Evaluate("Search Condition")
    If Condition = "" Then Exit Function
    MyCheckClause = "CONSTRAINT " & MyIdent(Check.Name, Options, Context) & " CHECK (" & Condition & ")"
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
    MyWasUnnamed = Not MyNamed(Check)
    If Not IsObject(Check.ModifiedProperties) Then Exit Function
    Set Props = Check.ModifiedProperties
    If Props Is Nothing Then Exit Function
    For Each Prop In Props
        If Prop.Name = "Generate Name" Then MyWasUnnamed = Not MyWasUnnamed
    Next
End Function

' Whether the column's line holds the check: the line (the column's Details
' Script) holds the column's first generated check with a condition and no
' name of its own.
Function MyIsLineCheck(Check, Column)
    Dim Line
    Set Line = MyLineCheck(Column.Children("Check Constraint"))
    MyIsLineCheck = False
    If Not Line Is Nothing Then MyIsLineCheck = Line.Id = Check.Id
End Function

' Whether the line held the check before the change: no check before it
' among the column's checks of before was one for the line.
Function MyWasLineCheck(Check, Column)
    Dim Other
    MyWasLineCheck = False
    For Each Other In Column.OriginalChildren("Check Constraint")
        If Other.Id = Check.Id Then
            MyWasLineCheck = MyWasUnnamed(Check)
            Exit Function
        End If
        If MyIsForLine(Other) Then Exit Function
    Next
End Function

' DROP CONSTRAINT of the check that takes the column's line (with the line
' and a comma after it) when it was a constraint of the table; "" otherwise.
Function MyDropOfNextInLine(Column, Options, Context)
    Dim Line
    MyDropOfNextInLine = ""
    Set Line = MyLineCheck(Column.Children("Check Constraint"))
    If Line Is Nothing Then Exit Function
    If IsNewObject(Line) Then Exit Function
    MyDropOfNextInLine = vbCrLf & vbTab & "DROP CONSTRAINT " & MyIdent(OriginalObjectName(Line), Options, Context) & ","
End Function

' , ADD CONSTRAINT of the check the column's line held before, when it is
' still a check of the column without a name of its own but the line now
' holds another; "" otherwise.
Function MyAddOfFormerInLine(Check, Column, Options, Context)
    Dim Former, Other, Kept
    MyAddOfFormerInLine = ""
    Set Former = Nothing
    For Each Other In Column.OriginalChildren("Check Constraint")
        If Other.Id <> Check.Id And MyIsForLine(Other) Then
            Set Former = Other
            Exit For
        End If
    Next
    If Former Is Nothing Then Exit Function
    For Each Kept In Check.Owner.Children("Check Constraint")
        If Kept.Id = Former.Id Then
            MyAddOfFormerInLine = "," & vbCrLf & vbTab & "ADD " & MyCheckClause(Kept, Options, Context)
            Exit Function
        End If
    Next
End Function

Function MyLineCheck(Checks)
    Dim Check
    Set MyLineCheck = Nothing
    For Each Check In Checks
        If MyIsForLine(Check) Then
            Set MyLineCheck = Check
            Exit Function
        End If
    Next
End Function

' A generated check with a condition and no name of its own.
Function MyIsForLine(Check)
    MyIsForLine = False
    If GlobalNamespacePropText(Check, "Type") = "NotNull" Or Check.Name = "Not_Null_Constraint" Then Exit Function
    If Not GlobalNamespacePropBool(Check, "Generate", True) Or MyNamed(Check) Then Exit Function
    MyIsForLine = Check.Evaluate("Search Condition") <> ""
End Function

' The line of the script that tells why a check without a name of its own
' is a constraint of the table under its name.
Function MyLineNote(Check, Column)
    MyLineNote = "-- The check " & CommentText(Check.Name) & " of the column " & CommentText(Column.Name) & _
        " is written as a constraint of the table under its name, since the column's line holds one check only." & vbCrLf
End Function

' Whether the check is written under its name: its "Generate Name" as the
' model reads it, the one that follows its name included.
Function MyNamed(Check)
    MyNamed = Check.Property("Generate Name").AsBoolean
End Function

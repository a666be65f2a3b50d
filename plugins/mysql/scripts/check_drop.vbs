' Column Check Constraint, Drop Script: a column's named check is a
' constraint of its table: it is dropped under its name of before. The check
' its line held goes when the line is written again without it, or with the
' column when the column goes too; the column's next check without a name
' of its own then takes the line and leaves the table's constraints.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Column, Table, Kept, Line, Text
    If Obj.Name = "Not_Null_Constraint" Or GlobalNamespacePropText(Obj, "Type") = "NotNull" Then Exit Sub
    Set Column = Obj.OldOwner
    If Column Is Nothing Then Set Column = Obj.Owner
    If Column Is Nothing Then Exit Sub
    Set Table = Column.Owner
    If Table Is Nothing Then Exit Sub
    If MyWasLineCheck(Obj, Column) Then
        For Each Kept In Table.Children("Column")
            If Kept.Id = Column.Id Then
                Text = ""
                Set Line = MyLineCheck(Kept.Children("Check Constraint"))
                If Not Line Is Nothing Then
                    If Not IsNewObject(Line) Then Text = " DROP CONSTRAINT " & MyIdent(OriginalObjectName(Line), Options, Context) & ","
                End If
                Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & Text & " MODIFY " & Kept.Evaluate("Details Script") & Delim(Options)
                Exit Sub
            End If
        Next
        Exit Sub
    End If
    Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & " DROP CONSTRAINT " & MyIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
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

' The object's name, after its database when it has one and schema names are
' generated.
Function MyName(Obj, Options, Context)
    Dim Schema
    MyName = MyIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then MyName = MyIdent(Schema, Options, Context) & "." & MyName
End Function

' Whether the dropped check was the one its column's line held: the first
' check without a name of its own among the column's checks of before.
' (The record of a dropped check keeps the "Generate Name" it was written
' with, the one its name gave it too.)
Function MyWasLineCheck(Check, Column)
    Dim Other
    MyWasLineCheck = False
    For Each Other In Column.OriginalChildren("Check Constraint")
        If Other.Id = Check.Id Then
            MyWasLineCheck = Not MyNamed(Check)
            Exit Function
        End If
        If MyIsForLine(Other) Then Exit Function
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

' Whether the check is written under its name: its "Generate Name" as the
' model reads it, the one that follows its name included.
Function MyNamed(Check)
    MyNamed = Check.Property("Generate Name").AsBoolean
End Function

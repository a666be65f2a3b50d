' Column Check Constraint, Drop Script: a column's named check is a
' constraint of its table: it is dropped under its name of before. The check
' its line held goes when the line is written again without it, or with the
' column when the column goes too.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Column, Table, Kept
    If Obj.Name = "Not_Null_Constraint" Or GlobalNamespacePropText(Obj, "Type") = "NotNull" Then Exit Sub
    Set Column = Obj.OldOwner
    If Column Is Nothing Then Set Column = Obj.Owner
    If Column Is Nothing Then Exit Sub
    Set Table = Column.Owner
    If Table Is Nothing Then Exit Sub
    If MyWasInline(Obj, Column) Then
        For Each Kept In Table.Children("Column")
            If Kept.Id = Column.Id Then
                Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & " MODIFY " & Kept.Evaluate("Details Script") & Delim(Options)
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

' Whether the dropped check was the one its column's line held: the server
' names that one after the column, as a reading of the database does. (What
' a dropped check kept of "Generate Name" does not tell: it reads off for
' every check.)
Function MyWasInline(Check, Column)
    MyWasInline = False
    If GlobalNamespacePropBool(Check, "Generate Name", False) Then Exit Function
    MyWasInline = LCase(OriginalObjectName(Check)) = LCase(Column.Name)
End Function

' Relation, Alter Script: a relation that moved to another table is dropped
' from its former table and added to its table; one whose name, match type
' or rules changed is dropped and added again.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Former, Clause
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Clause = Obj.Evaluate("Details Script")
    Set Former = Obj.OldOwner
    If Not Former Is Nothing Then
        If Former.Name <> Table.Name Then
            Document.Write "ALTER TABLE " & MyName(Former, Options, Context) & vbCrLf & vbTab & "DROP FOREIGN KEY " & MyIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
            If Clause <> "" Then Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & vbCrLf & vbTab & "ADD " & Clause & Delim(Options)
            Exit Sub
        End If
    End If
    If MyChanged(Obj, "Name") Or MyChanged(Obj, "Match Type") Or MyChanged(Obj, "Delete Rule") Or MyChanged(Obj, "Update Rule") Then
        Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & " DROP FOREIGN KEY " & MyIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
        If Clause <> "" Then Document.Write vbCrLf & "ALTER TABLE " & MyName(Table, Options, Context) & " ADD " & Clause & Delim(Options)
    End If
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

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function MyChanged(Obj, PropName)
    Dim Props, Prop
    MyChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            MyChanged = True
            Exit Function
        End If
    Next
End Function

' Table, Rename To Temporary Script: before a table is built again, the
' constraints of its former state whose names the new table takes again in
' the whole database (its named foreign keys and checks) are dropped, and the
' table is renamed to its temporary copy, which keeps the rows. Its keys and
' indexes stay with the copy: their names are the table's own, and a key
' that a foreign key of another rebuilt table still uses (two tables whose
' foreign keys refer to each other) cannot be dropped before that one is.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Child, Column
    For Each Child In MyOriginals(Obj, "Relation")
        If GenerateName(Child) Then Document.Write Child.DropStatement
    Next
    For Each Child In MyOriginals(Obj, "Check Constraint")
        If MyNamedCheck(Child) Then Document.Write "ALTER TABLE " & MyOriginalName(Obj, Options, Context) & " DROP CONSTRAINT " & MyIdent(OriginalObjectName(Child), Options, Context) & Delim(Options)
    Next
    For Each Column In MyOriginals(Obj, "Column")
        For Each Child In MyOriginals(Column, "Check Constraint")
            If MyNamedCheck(Child) Then Document.Write "ALTER TABLE " & MyOriginalName(Obj, Options, Context) & " DROP CONSTRAINT " & MyIdent(OriginalObjectName(Child), Options, Context) & Delim(Options)
        Next
    Next
    Document.Write "ALTER TABLE " & MyOriginalName(Obj, Options, Context) & " RENAME TO " & MyTempTableName(Obj, Options, Context) & Delim(Options)
End Sub

' Whether the table had the check as a constraint under its name: a
' generated one that is no NOT NULL and has its name generated.
Function MyNamedCheck(Check)
    MyNamedCheck = False
    If GlobalNamespacePropText(Check, "Type") = "NotNull" Or Check.Name = "Not_Null_Constraint" Then Exit Function
    If Not GlobalNamespacePropBool(Check, "Generate", True) Then Exit Function
    MyNamedCheck = GenerateName(Check)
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

' The object's name before the change, after its database of then when
' schema names are generated.
Function MyOriginalName(Obj, Options, Context)
    Dim Schema
    MyOriginalName = MyIdent(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then MyOriginalName = MyIdent(Schema, Options, Context) & "." & MyOriginalName
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to the server's 64 characters; a cut name ends in the
' table's id, so that two long names that begin alike stay apart.
Function MyTempName(Table)
    MyTempName = "QM_TEMP_" & Table.Name
    If Len(MyTempName) > 64 Then MyTempName = Left(MyTempName, 55) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The temporary copy's name in the table's database, quoted as names are.
Function MyTempTableName(Table, Options, Context)
    Dim Schema
    MyTempTableName = MyIdent(MyTempName(Table), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then MyTempTableName = MyIdent(Schema, Options, Context) & "." & MyTempTableName
End Function

' The children of a type the object had before the change; its children now
' outside an alter script.
Function MyOriginals(Obj, TypeName)
    Dim Children
    Children = Empty
    If IsObject(Obj.OriginalChildren(TypeName)) Then Set Children = Obj.OriginalChildren(TypeName)
    If IsObject(Children) Then
        Set MyOriginals = Children
    Else
        Set MyOriginals = Obj.Children(TypeName)
    End If
End Function

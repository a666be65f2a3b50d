' Table, Rename To Temporary Script: before a table is built again, the
' foreign keys and keys of its former state are dropped (their names are
' wanted by the new table) and the table is renamed to its temporary copy,
' which keeps the rows.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Child
    For Each Child In Db2Originals(Obj, "Relation")
        If GenerateName(Child) Then Document.Write "ALTER TABLE " & Db2OriginalName(Obj, Options, Context) & " DROP FOREIGN KEY " & Db2Ident(OriginalObjectName(Child), Options, Context) & Delim(Options)
    Next
    For Each Child In Db2Originals(Obj, "Key Constraint")
        If GenerateName(Child) Then Document.Write "ALTER TABLE " & Db2OriginalName(Obj, Options, Context) & " DROP CONSTRAINT " & Db2Ident(OriginalObjectName(Child), Options, Context) & Delim(Options)
    Next
    Document.Write "RENAME TABLE " & Db2OriginalName(Obj, Options, Context) & " TO " & Db2Ident(Db2TempName(Obj), Options, Context) & Delim(Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

' The object's name before the change, after its schema of then when schema
' names are generated.
Function Db2OriginalName(Obj, Options, Context)
    Dim Schema
    Db2OriginalName = Db2Ident(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then Db2OriginalName = Db2Ident(Schema, Options, Context) & "." & Db2OriginalName
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to the server's 128 characters; a cut name ends in the
' table's id, so that two long names that begin alike stay apart.
Function Db2TempName(Table)
    Db2TempName = "QM_TEMP_" & Table.Name
    If Len(Db2TempName) > 128 Then Db2TempName = Left(Db2TempName, 119) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The children of a type that the object had before the change (its present
' children outside an alter script).
Function Db2Originals(Obj, TypeName)
    Dim Found
    Found = Empty
    If IsObject(Obj.OriginalChildren(TypeName)) Then Set Found = Obj.OriginalChildren(TypeName)
    If IsObject(Found) Then
        If Not Found Is Nothing Then
            Set Db2Originals = Found
            Exit Function
        End If
    End If
    Set Db2Originals = Obj.Children(TypeName)
End Function

' Table, Rename To Temporary Script: before a table is built again, its
' relations, named keys and checks and the indexes that serve no key are
' dropped (the new table wants their names), and the table is renamed to
' its temporary copy, which keeps the rows.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Child, Column, Key
    For Each Child In OraOriginals(Obj, "Relation")
        Document.Write Child.DropStatement
    Next
    For Each Child In OraOriginals(Obj, "Key Constraint")
        If GenerateName(Child) Then Document.Write Child.DropStatement
    Next
    For Each Child In OraOriginals(Obj, "Check Constraint")
        If GenerateName(Child) Then Document.Write Child.DropStatement
    Next
    For Each Column In OraOriginals(Obj, "Column")
        For Each Child In OraOriginals(Column, "Check Constraint")
            If GenerateName(Child) Then Document.Write Child.DropStatement
        Next
    Next
    For Each Child In OraOriginals(Obj, "Index")
        Set Key = OraRef(Child, "Key")
        If Key Is Nothing Then
            Document.Write Child.DropStatement
        ElseIf Key.TypeName <> "Key Constraint" Then
            Document.Write Child.DropStatement
        End If
    Next
    Document.Write "ALTER TABLE " & OraOriginalName(Obj, Options, Context) & " RENAME TO " & OraIdent(OraTempName(Obj), Options, Context) & Delim(Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function

' The object's name before the change, after its schema of then.
Function OraOriginalName(Obj, Options, Context)
    Dim Schema
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    OraOriginalName = OraSchemaPrefix(Schema, Options, Context) & OraIdent(OriginalObjectName(Obj), Options, Context)
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
End Function

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function

' The longest name the database takes: 128 characters from 12.2 on, 30 before.
Function OraNameLimit(Obj)
    Select Case GlobalNamespaceCurrentDatabaseName(Obj)
        Case "Oracle 18c", "Oracle 19c"
            OraNameLimit = 128
        Case Else
            OraNameLimit = 30
    End Select
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to the database's limit; a cut name ends in the table's id,
' so that two long names that begin alike stay apart.
Function OraTempName(Table)
    Dim Limit
    Limit = OraNameLimit(Table)
    OraTempName = "QM_TEMP_" & Table.Name
    If Len(OraTempName) > Limit Then OraTempName = Left(OraTempName, Limit - 9) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The children of a type the object had before the change; its children now
' outside an alter script.
Function OraOriginals(Obj, TypeName)
    Dim Children
    Children = Empty
    If IsObject(Obj.OriginalChildren(TypeName)) Then Set Children = Obj.OriginalChildren(TypeName)
    If IsObject(Children) Then
        Set OraOriginals = Children
    Else
        Set OraOriginals = Obj.Children(TypeName)
    End If
End Function

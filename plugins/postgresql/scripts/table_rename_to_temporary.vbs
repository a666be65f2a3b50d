' Table, Rename To Temporary Script: before a table is built again, the
' named constraints and the indexes of its former state are dropped (their
' names are wanted by the new table) and the table is renamed to its
' temporary copy, which keeps the rows. A constraint is dropped IF EXISTS:
' the key of another table rebuilt before it took its foreign key along
' (CASCADE) when the two tables refer to each other.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Child, Column, Key
    For Each Child In PgOriginals(Obj, "Relation")
        If GenerateName(Child) Then Document.Write PgDropConstraint(Obj, Child, Options, Context)
    Next
    For Each Child In PgOriginals(Obj, "Key Constraint")
        If GenerateName(Child) Then Document.Write PgDropConstraint(Obj, Child, Options, Context)
    Next
    For Each Child In PgOriginals(Obj, "Check Constraint")
        If PgNamedCheck(Child) Then Document.Write PgDropConstraint(Obj, Child, Options, Context)
    Next
    For Each Column In PgOriginals(Obj, "Column")
        For Each Child In PgOriginals(Column, "Check Constraint")
            If PgNamedCheck(Child) Then Document.Write PgDropConstraint(Obj, Child, Options, Context)
        Next
    Next
    For Each Child In PgOriginals(Obj, "Index")
        Set Key = PgRef(Child, "Key")
        If Key Is Nothing Then
            Document.Write Child.DropStatement
        ElseIf Key.TypeName <> "Key Constraint" Then
            Document.Write Child.DropStatement
        End If
    Next
    Document.Write "ALTER TABLE " & PgOriginalName(Obj, Options, Context) & " RENAME TO " & PgIdent(PgTempName(Obj), Options, Context) & Delim(Options)
End Sub

' ALTER TABLE <table of before> DROP CONSTRAINT IF EXISTS <name of before>.
Function PgDropConstraint(Table, Constraint, Options, Context)
    PgDropConstraint = "ALTER TABLE " & PgOriginalName(Table, Options, Context) & " DROP CONSTRAINT IF EXISTS " & PgIdent(OriginalObjectName(Constraint), Options, Context) & " CASCADE" & Delim(Options)
End Function

' A check the server has under its name: a not-null one only with a name of
' its own.
Function PgNamedCheck(Check)
    PgNamedCheck = GenerateName(Check)
    If GlobalNamespacePropText(Check, "Type") = "NotNull" Then PgNamedCheck = GlobalNamespacePropBool(Check, "Generate Name", False)
End Function

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function PgIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        PgIdent = """" & Replace(Name, """", """""") & """"
    Else
        PgIdent = Name
    End If
End Function

' The object's name before the change, after its schema of then when schema
' names are generated.
Function PgOriginalName(Obj, Options, Context)
    Dim Schema
    PgOriginalName = PgIdent(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") And Not PgChanged(Obj, "Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then PgOriginalName = PgIdent(Schema, Options, Context) & "." & PgOriginalName
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to the server's 63 characters; a cut name ends in the
' table's id, so that two long names that begin alike stay apart.
Function PgTempName(Table)
    PgTempName = "QM_TEMP_" & Table.Name
    If Len(PgTempName) > 63 Then PgTempName = Left(PgTempName, 54) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The temporary copy's name in the table's schema, quoted as names are.
Function PgTempTableName(Table, Options, Context)
    Dim Schema
    PgTempTableName = PgIdent(PgTempName(Table), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then PgTempTableName = PgIdent(Schema, Options, Context) & "." & PgTempTableName
End Function

' The object a reference property names; Nothing when it names none.
Function PgRef(Obj, PropName)
    Set PgRef = Nothing
    If Obj.HasProperty(PropName) Then Set PgRef = Obj.Property(PropName).AsObject
End Function

' The children of a type the object had before the change; its children now
' outside an alter script.
Function PgOriginals(Obj, TypeName)
    Dim Children
    Children = Empty
    If IsObject(Obj.OriginalChildren(TypeName)) Then Set Children = Obj.OriginalChildren(TypeName)
    If IsObject(Children) Then
        Set PgOriginals = Children
    Else
        Set PgOriginals = Obj.Children(TypeName)
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function PgChanged(Obj, PropName)
    Dim Props, Prop
    PgChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    If Props Is Nothing Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            PgChanged = True
            Exit Function
        End If
    Next
End Function

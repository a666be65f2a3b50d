' Key Constraint, Relation, Column and Table Check Constraint, Drop Script:
' ALTER TABLE (ALTER DOMAIN for a domain's check) <owner> DROP CONSTRAINT
' <name> CASCADE. A not-null check without a name of its own writes
' nothing: the server never had it as a constraint of that name. A foreign
' key made without its name (no "Generate FK Constraint Name", or the
' relation's "Generate Name" off) has the name the server gave it: a block
' finds it in the catalog by the tables and the columns of the foreign key
' of before and drops it, and fails when there is none.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Owner, Statement
    If Obj.TypeName = "Check Constraint" Then
        If GlobalNamespacePropText(Obj, "Type") = "NotNull" And Not GlobalNamespacePropBool(Obj, "Generate Name", False) Then Exit Sub
    End If
    Set Owner = PgOwnerOfType(Obj, "|Table|Internal Table|Column Template|")
    If Owner Is Nothing Then Exit Sub
    If Obj.TypeName = "Relation" Then
        If Not (GlobalNamespaceOption(Options, "Generate FK Constraint Name") And GenerateName(Obj)) Then
            Document.Write PgDropByCatalog(Obj, Owner, Options, Context)
            Exit Sub
        End If
    End If
    Statement = "ALTER TABLE "
    If Owner.TypeName = "Column Template" Then Statement = "ALTER DOMAIN "
    Document.Write Statement & PgName(Owner, Options, Context) & " DROP CONSTRAINT " & PgIdent(OriginalObjectName(Obj), Options, Context) & " CASCADE" & Delim(Options)
End Sub

' A block that drops the table's foreign key to the parent table whose
' columns are the relation's child columns, in their order, under the name
' the server gave it. The names are read by the server as the script writes
' them (to_regclass, parse_ident).
Function PgDropByCatalog(Obj, Table, Options, Context)
    Dim Parent, Member, Column, Columns, TableName, ParentName, Text
    Set Parent = PgOriginalRef(Obj, "Parent Table")
    Columns = ""
    For Each Member In PgOriginals(Obj, "Member")
        Set Column = PgOriginalRef(Member, "Child Column")
        If Not Column Is Nothing Then
            If Columns <> "" Then Columns = Columns & ", "
            Columns = Columns & "(parse_ident(" & SqlLiteral(PgIdent(OriginalObjectName(Column), Options, Context)) & "))[1]"
        End If
    Next
    PgDropByCatalog = ""
    If Parent Is Nothing Or Columns = "" Then Exit Function
    TableName = SqlLiteral(PgOriginalName(Table, Options, Context))
    ParentName = SqlLiteral(PgOriginalName(Parent, Options, Context))
    Text = "DO $qm_drop_fk$" & vbCrLf & "DECLARE" & vbCrLf & vbTab & "fk name;" & vbCrLf & "BEGIN" & vbCrLf
    Text = Text & vbTab & "SELECT c.conname INTO fk FROM pg_constraint c" & vbCrLf
    Text = Text & vbTab & "WHERE c.contype = 'f' AND c.conrelid = to_regclass(" & TableName & ") AND c.confrelid = to_regclass(" & ParentName & ")" & vbCrLf
    Text = Text & vbTab & vbTab & "AND ARRAY(SELECT a.attname::text FROM unnest(c.conkey) WITH ORDINALITY AS k(attnum, n)" & vbCrLf
    Text = Text & vbTab & vbTab & vbTab & "JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.attnum ORDER BY k.n)" & vbCrLf
    Text = Text & vbTab & vbTab & vbTab & "= ARRAY[" & Columns & "]::text[]" & vbCrLf
    Text = Text & vbTab & "LIMIT 1;" & vbCrLf
    Text = Text & vbTab & "IF fk IS NULL THEN" & vbCrLf
    Text = Text & vbTab & vbTab & "RAISE EXCEPTION 'no foreign key of % to % on those columns', " & TableName & ", " & ParentName & ";" & vbCrLf
    Text = Text & vbTab & "END IF;" & vbCrLf
    Text = Text & vbTab & "EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I CASCADE', " & TableName & ", fk);" & vbCrLf
    PgDropByCatalog = Text & "END" & vbCrLf & "$qm_drop_fk$" & Delim(Options)
End Function

' The object a reference property named before the change, else the one it
' names now; Nothing when it names none.
Function PgOriginalRef(Obj, PropName)
    Set PgOriginalRef = Nothing
    If Obj.HasOriginalProperty(PropName) Then
        Set PgOriginalRef = Obj.OriginalProperty(PropName).AsObject
    ElseIf Obj.HasProperty(PropName) Then
        Set PgOriginalRef = Obj.Property(PropName).AsObject
    End If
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

' The object's name before the change, after its schema of then when schema
' names are generated.
Function PgOriginalName(Obj, Options, Context)
    Dim Schema
    PgOriginalName = PgIdent(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then PgOriginalName = PgIdent(Schema, Options, Context) & "." & PgOriginalName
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

' The object's name, after its schema when it has one and schema names are
' generated.
Function PgName(Obj, Options, Context)
    Dim Schema
    PgName = PgIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then PgName = PgIdent(Schema, Options, Context) & "." & PgName
End Function

' The nearest owner of the object (its owner before the change when it was
' deleted or moved) whose type name is one of TypeNames ("|A|B|").
Function PgOwnerOfType(Obj, TypeNames)
    Dim Current
    Set Current = Obj.OldOwner
    If Current Is Nothing Then Set Current = Obj.Owner
    Do While Not Current Is Nothing
        If InStr(TypeNames, "|" & Current.TypeName & "|") > 0 Then Exit Do
        Set Current = Current.Owner
    Loop
    Set PgOwnerOfType = Current
End Function

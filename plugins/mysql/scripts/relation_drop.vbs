' Relation, Drop Script: ALTER TABLE <table> DROP FOREIGN KEY <name>. A
' foreign key made without its name (no "Generate FK Constraint Name", or
' the relation's "Generate Name" off) has the name the server gave it: the
' script finds that name in the catalog by the tables and the columns of the
' foreign key of before, and drops it through a prepared statement, which
' fails when there is none.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table
    Set Table = MyTableOf(Obj)
    If Table Is Nothing Then Exit Sub
    If GlobalNamespaceOption(Options, "Generate FK Constraint Name") And GenerateName(Obj) Then
        Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & " DROP FOREIGN KEY " & MyIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
    Else
        Document.Write MyDropByCatalog(Obj, Table, Options, Context)
    End If
End Sub

' The statements that drop the foreign key the server named: its name is the
' one of the table's foreign keys to the parent table whose columns are the
' relation's child columns, in their order.
Function MyDropByCatalog(Obj, Table, Options, Context)
    Dim Parent, Member, Column, Position, Matches, Text
    Set Parent = MyOriginalRef(Obj, "Parent Table")
    Position = 0
    Matches = ""
    For Each Member In MyOriginals(Obj, "Member")
        Set Column = MyOriginalRef(Member, "Child Column")
        If Not Column Is Nothing Then
            Position = Position + 1
            If Matches <> "" Then Matches = Matches & " OR "
            Matches = Matches & "(ORDINAL_POSITION = " & Position & " AND COLUMN_NAME = " & MyLiteral(OriginalObjectName(Column)) & ")"
        End If
    Next
    MyDropByCatalog = ""
    If Parent Is Nothing Or Position = 0 Then Exit Function
    Text = "SET @qm_drop_fk = (SELECT CONCAT(" & MyLiteral("ALTER TABLE " & MyOriginalName(Table, Options, Context) & " DROP FOREIGN KEY `") & ", REPLACE(CONSTRAINT_NAME, '`', '``'), '`')" & vbCrLf
    Text = Text & vbTab & "FROM information_schema.KEY_COLUMN_USAGE" & vbCrLf
    Text = Text & vbTab & "WHERE TABLE_SCHEMA = " & MySchemaText(Table, Options) & " AND TABLE_NAME = " & MyLiteral(OriginalObjectName(Table)) & vbCrLf
    Text = Text & vbTab & vbTab & "AND REFERENCED_TABLE_SCHEMA = " & MySchemaText(Parent, Options) & " AND REFERENCED_TABLE_NAME = " & MyLiteral(OriginalObjectName(Parent)) & vbCrLf
    Text = Text & vbTab & "GROUP BY CONSTRAINT_NAME" & vbCrLf
    Text = Text & vbTab & "HAVING COUNT(*) = " & Position & " AND SUM(" & Matches & ") = " & Position & vbCrLf
    Text = Text & vbTab & "LIMIT 1)" & Delim(Options)
    Text = Text & "PREPARE qm_drop_fk FROM @qm_drop_fk" & Delim(Options)
    Text = Text & "EXECUTE qm_drop_fk" & Delim(Options)
    MyDropByCatalog = Text & "DEALLOCATE PREPARE qm_drop_fk" & Delim(Options)
End Function

' The database of the object's table as a text of the catalog: its schema's
' name when schema names are generated, else the database in use.
Function MySchemaText(Obj, Options)
    Dim Schema
    MySchemaText = "DATABASE()"
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then MySchemaText = MyLiteral(Schema)
End Function

' The object a reference property named before the change, else the one it
' names now; Nothing when it names none.
Function MyOriginalRef(Obj, PropName)
    Set MyOriginalRef = Nothing
    If Obj.HasOriginalProperty(PropName) Then
        Set MyOriginalRef = Obj.OriginalProperty(PropName).AsObject
    ElseIf Obj.HasProperty(PropName) Then
        Set MyOriginalRef = Obj.Property(PropName).AsObject
    End If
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

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function MyLiteral(Text)
    MyLiteral = SqlLiteral(Text)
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

' The table the object belongs to (before the change when it moved);
' Nothing without one.
Function MyTableOf(Obj)
    Dim Current
    Set Current = Obj.OldOwner
    If Current Is Nothing Then Set Current = Obj.Owner
    Do While Not Current Is Nothing
        If Current.TypeName = "Table" Then Exit Do
        Set Current = Current.Owner
    Loop
    Set MyTableOf = Current
End Function

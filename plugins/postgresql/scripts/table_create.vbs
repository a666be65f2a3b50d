' Table, Create Script: CREATE TABLE with its columns and its out-of-line
' constraints, its options and comments; then what is created with the
' table: keys and relations made by ALTER TABLE, indexes, sequences owned by
' its columns, and its triggers.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Body, Item, Column, Key, Rel, Check, Clause, Inherits, Parent, Params, Tablespace, Seq, OwnedBy
    Dim TableName, ColumnComments, GeneratePK, PKWithAlter, GenerateUK, UKWithAlter, GenerateFK, FKWithAlter, Comments, PreScripts, PostScripts
    If Not GlobalNamespaceOption(Options, "Create Tables") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    ' The options the parts below ask, each read once.
    GeneratePK = GlobalNamespaceOption(Options, "Generate PK")
    PKWithAlter = GlobalNamespaceOption(Options, "Generate PK With Alter")
    GenerateUK = GlobalNamespaceOption(Options, "Generate UK")
    UKWithAlter = GlobalNamespaceOption(Options, "Generate UK With Alter")
    GenerateFK = GlobalNamespaceOption(Options, "Generate FK")
    FKWithAlter = GlobalNamespaceOption(Options, "Generate FK With Alter")
    Comments = GlobalNamespaceOption(Options, "Generate Comments")
    PreScripts = GlobalNamespaceOption(Options, "Generate Pre Scripts")
    PostScripts = GlobalNamespaceOption(Options, "Generate Post Scripts")
    Text = ObjectHeader(Obj, Options) & "CREATE"
    If GlobalNamespacePropText(Obj, "Temporary") = "Session" Then Text = Text & " TEMPORARY"
    TableName = PgName(Obj, Options, Context)
    Text = Text & " TABLE " & TableName
    If Obj.HasProperty("Datatype") Then Text = Text & vbCrLf & vbTab & "OF " & PgTypeName(Obj.Property("Datatype"), Options, Context)
    Body = ""
    ColumnComments = ""
    ' A table without columns has no "Generation Order"; the server makes it
    ' with none all the same.
    If Obj.HasProperty("Generation Order") Then
        For Each Item In Obj.Property("Generation Order").AsVector
            Set Column = Item.AsObject
            If Not Column Is Nothing Then
                PgAppendLine Body, Column.Evaluate("Details Script")
                ' The column comments go after the table. Most columns have none:
                ' only one that has is named.
                If Comments Then
                    If Column.HasProperty("Comment") Then
                        If GlobalNamespacePropBool(Column, "Generate", True) Then ColumnComments = ColumnComments & PgComment("COLUMN", TableName & "." & PgIdent(Column.Name, Options, Context), Column, Options)
                    End If
                End If
            End If
        Next
    End If
    If GeneratePK And Not PKWithAlter Then
        Set Key = PgRef(Obj, "Primary Key")
        If Not Key Is Nothing Then
            If Context.IsSelectedObject(Key) Then PgAppendLine Body, Key.Evaluate("Details Script")
        End If
    End If
    If GenerateUK And Not UKWithAlter Then
        For Each Key In Obj.ChildrenSortedByName("Key Constraint")
            If Key.Property("Type").AsInteger <> 1 And Context.IsSelectedObject(Key) Then PgAppendLine Body, Key.Evaluate("Details Script")
        Next
    End If
    If GenerateFK And Not FKWithAlter Then
        For Each Rel In Obj.ChildrenSortedByName("Relation")
            If ProcessFKConstraintInModelSubset(Rel) And Context.IsSelectedObject(Rel) Then PgAppendLine Body, Rel.Evaluate("Details Script")
        Next
    End If
    For Each Check In Obj.Children("Check Constraint")
        If Not IsTableInheritenceDependent(Check) Then PgAppendLine Body, PgCheckClause(Check, Options, Context)
    Next
    ' A typed table takes its columns from its type: it has a list only for
    ' their options and constraints. Any other table has its list, empty or not.
    If Body <> "" Then
        Text = Text & vbCrLf & "(" & vbCrLf & Body & vbCrLf & ")"
    ElseIf Not Obj.HasProperty("Datatype") Then
        Text = Text & vbCrLf & "(" & vbCrLf & ")"
    End If
    Inherits = ""
    For Each Parent In Obj.InheritsFrom
        If Parent.TypeName = "Table" And GlobalNamespacePropBool(Parent, "Generate", True) Then
            If Inherits <> "" Then Inherits = Inherits & ", "
            Inherits = Inherits & PgName(Parent, Options, Context)
        End If
    Next
    If Inherits <> "" Then Text = Text & vbCrLf & "INHERITS (" & Inherits & ")"
    Params = ""
    If GlobalNamespacePropText(Obj, "Fill Factor") <> "" Then Params = "Fillfactor=" & Obj.Property("Fill Factor").AsString
    If Obj.HasProperty("OIDS") Then
        If Not Obj.Property("OIDS").AsBoolean Then
            Params = PgJoinParam(Params, "OIDS=FALSE")
        ElseIf PgTablesHaveNoOids(Obj) Then
            ' The server refuses OIDS=TRUE from version 12 on: it has no
            ' table OIDs any more. The table is made without them, and the
            ' script says so.
            Document.Write "-- WARNING: PostgreSQL 12 and later have no table OIDs; " & CommentText(Obj.Name) & " is made without them" & vbCrLf
        Else
            Params = PgJoinParam(Params, "OIDS=TRUE")
        End If
    End If
    If Params <> "" Then Text = Text & vbCrLf & "WITH (" & Params & ")"
    Tablespace = GlobalNamespacePropText(Obj, "TABLESPACE")
    If Tablespace <> "" Then Text = Text & vbCrLf & "TABLESPACE " & PgIdent(Tablespace, Options, Context)
    Document.Write Text & Delim(Options) & vbCrLf
    If Comments Then Document.Write PgComment("TABLE", TableName, Obj, Options) & ColumnComments
    If GlobalNamespacePropText(Obj, "Owner") <> "" Then
        Document.Write "ALTER TABLE " & TableName & " OWNER TO " & PgIdent(Obj.Property("Owner").AsString, Options, Context) & Delim(Options)
    End If
    If GeneratePK And PKWithAlter Then
        Set Key = PgRef(Obj, "Primary Key")
        If Not Key Is Nothing Then
            If Context.IsSelectedObject(Key) Then Document.Write PgWithPrePost(Key, PreScripts, PostScripts)
        End If
    End If
    If GenerateUK And UKWithAlter Then
        For Each Key In Obj.ChildrenSortedByName("Key Constraint")
            If Key.Property("Type").AsInteger <> 1 And Context.IsSelectedObject(Key) Then Document.Write PgWithPrePost(Key, PreScripts, PostScripts)
        Next
    End If
    If GlobalNamespaceOption(Options, "Create Indexes") Then
        For Each Item In Obj.ChildrenSortedByName("Index")
            If Context.IsSelectedObject(Item) Then Document.Write PgWithPrePost(Item, PreScripts, PostScripts)
        Next
    End If
    If GenerateFK And FKWithAlter Then
        For Each Rel In Obj.ChildrenSortedByName("Relation")
            If ProcessFKConstraintInModelSubset(Rel) And Context.IsSelectedObject(Rel) Then Document.Write PgWithPrePost(Rel, PreScripts, PostScripts)
        Next
    End If
    For Each Seq In Obj.Model.AsObject.ChildrenSortedByName("PGSQL Sequence")
        Set OwnedBy = PgRef(Seq, "Owned By")
        If Not OwnedBy Is Nothing Then
            If OwnedBy.Owner.Equals(Obj) And GlobalNamespacePropBool(Seq, "Generate", True) Then
                If PreScripts Then Document.Write GlobalNamespacePropText(Seq, "Pre Script")
                Document.Write vbCrLf & "ALTER SEQUENCE " & PgName(Seq, Options, Context) & " OWNED BY " & TableName & "." & PgIdent(OwnedBy.Name, Options, Context) & Delim(Options)
                If PostScripts Then Document.Write GlobalNamespacePropText(Seq, "Post Script")
            End If
        End If
    Next
    If GlobalNamespaceOption(Options, "Create Triggers") And Not GlobalNamespaceOption(Options, "Create Table Triggers At End") Then
        For Each Item In Obj.Children("Trigger")
            If Not GlobalNamespacePropBool(Item, "Generate At End", False) And Context.IsSelectedObject(Item) Then Document.Write PgWithPrePost(Item, PreScripts, PostScripts)
        Next
    End If
End Sub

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

' COMMENT ON <Kind> <Target> IS '<comment>' and the terminator, when the
' object has a comment (the caller asks whether comments are generated).
Function PgComment(Kind, Target, Obj, Options)
    Dim Comment
    PgComment = ""
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    PgComment = "COMMENT ON " & Kind & " " & Target & " IS " & PgLiteral(Comment) & Delim(Options)
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function PgLiteral(Text)
    PgLiteral = SqlLiteral(Text)
End Function

' [CONSTRAINT <name> ]CHECK (<condition>)[ <state>] of a check constraint;
' "" for one that is not generated, or a not-null check without a name of
' its own.
Function PgCheckClause(Check, Options, Context)
    Dim State
    PgCheckClause = ""
    If Not GlobalNamespacePropBool(Check, "Generate", True) Then Exit Function
    If GlobalNamespacePropText(Check, "Type") = "NotNull" And Not GlobalNamespacePropBool(Check, "Generate Name", False) Then Exit Function
    If GenerateName(Check) Then PgCheckClause = "CONSTRAINT " & PgIdent(Check.Name, Options, Context) & " "
    PgCheckClause = PgCheckClause & "CHECK (" & Check.Evaluate("Search Condition") & ")"
    State = PostgresqlConstraintState(Check)
    If State <> "" Then PgCheckClause = PgCheckClause & " " & State
End Function

' The object's create script, after its pre script and before its post script
' when the options generate those.
Function PgWithPrePost(Obj, PreScripts, PostScripts)
    PgWithPrePost = ""
    If PreScripts Then PgWithPrePost = GlobalNamespacePropText(Obj, "Pre Script")
    PgWithPrePost = PgWithPrePost & Obj.CreateStatement
    If PostScripts Then PgWithPrePost = PgWithPrePost & GlobalNamespacePropText(Obj, "Post Script")
End Function

' The object a reference property names; Nothing when it names none.
Function PgRef(Obj, PropName)
    Set PgRef = Nothing
    If Obj.HasProperty(PropName) Then Set PgRef = Obj.Property(PropName).AsObject
End Function

' Adds one more line to the body after a tab, the lines joined by "," and a
' line end; an empty line adds nothing. The body is added to where it is, not
' copied, as it grows by every column.
Sub PgAppendLine(Body, Line)
    If Line = "" Then Exit Sub
    If Body <> "" Then Body = Body & "," & vbCrLf
    Body = Body & vbTab & Line
End Sub

' The storage parameters so far and one more, joined by ", ".
Function PgJoinParam(Params, Param)
    PgJoinParam = Param
    If Params <> "" Then PgJoinParam = Params & ", " & Param
End Function

' Whether the model's PostgreSQL version is 12 or later, which has no table
' OIDs.
Function PgTablesHaveNoOids(Obj)
    Dim Name, Version
    PgTablesHaveNoOids = False
    Name = GlobalNamespaceCurrentDatabaseName(Obj)
    If Left(Name, 11) <> "PostgreSQL " Then Exit Function
    Version = Mid(Name, 12)
    If InStr(Version, ".") > 0 Then Version = Left(Version, InStr(Version, ".") - 1)
    If IsNumeric(Version) Then PgTablesHaveNoOids = CInt(Version) >= 12
End Function

' The type a typed table is made of, named as its own create script names
' it (quoted and in its schema as the options ask); a name without a type
' object behind it as it stands.
Function PgTypeName(Value, Options, Context)
    Dim TypeObj
    Set TypeObj = Value.AsObject
    If TypeObj Is Nothing Then
        PgTypeName = Value.AsString
    Else
        PgTypeName = PgName(TypeObj, Options, Context)
    End If
End Function

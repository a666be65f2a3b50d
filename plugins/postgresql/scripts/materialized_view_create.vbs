' Materialized View, Create Script: CREATE MATERIALIZED VIEW with its column
' names, storage options and query, then its comments and owner, its
' indexes, and its keys. The server takes no constraint on a materialized
' view: a primary or unique key is written as the unique index that gives
' it, and a relation from it only as a note; both are reported.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Columns, Item, Column, Params, SelectText, Key, Rel
    If Not GlobalNamespaceOption(Options, "Create Materialized Views") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Name = PgName(Obj, Options, Context)
    If GlobalNamespaceOption(Options, "Generate Headers") Then Document.Write "--" & vbCrLf & "-- CREATE MATERIALIZED VIEW: " & CommentText(Obj.Name) & vbCrLf & "--" & vbCrLf
    Document.Write "CREATE MATERIALIZED VIEW " & Name
    Columns = ""
    If Obj.HasProperty("Generation Order") Then
        For Each Item In Obj.Property("Generation Order").AsVector
            Set Column = Item.AsObject
            If Not Column Is Nothing Then
                If GlobalNamespacePropBool(Column, "Generate", True) Then
                    If Columns <> "" Then Columns = Columns & ", "
                    Columns = Columns & PgIdent(Column.Name, Options, Context)
                End If
            End If
        Next
    End If
    If Columns <> "" Then Document.Write vbCrLf & vbTab & "(" & Columns & ")"
    Document.Write vbCrLf
    If GlobalNamespacePropText(Obj, "Fill Factor") <> "" Then Document.Write vbTab & "WITH (fillfactor=" & Obj.Property("Fill Factor").AsString & ")" & vbCrLf
    If GlobalNamespacePropText(Obj, "TABLESPACE") <> "" Then Document.Write vbTab & "TABLESPACE " & PgIdent(Obj.Property("TABLESPACE").AsString, Options, Context) & vbCrLf
    Document.Write "AS" & vbCrLf
    If GlobalNamespacePropText(Obj, "User Defined View SQL") <> "" Then
        Document.Write Obj.Property("User Defined View SQL").AsString & vbCrLf
    Else
        For Each Item In Obj.Children("Select")
            If GlobalNamespacePropBool(Item, "Generate", True) Then
                SelectText = Item.CreateStatement
                Document.Write SelectText & vbCrLf
                If GlobalNamespacePropText(Item, "Select Operator") <> "" Then Document.Write Item.Property("Select Operator").AsString & vbCrLf
            End If
        Next
    End If
    Document.Write Delim(Options)
    Document.Write PgComment("MATERIALIZED VIEW", Name, Obj, Options)
    If GlobalNamespaceOption(Options, "Generate Comments") And Obj.HasProperty("Generation Order") Then
        For Each Item In Obj.Property("Generation Order").AsVector
            Set Column = Item.AsObject
            If Not Column Is Nothing Then
                If GlobalNamespacePropBool(Column, "Generate", True) Then Document.Write PgComment("COLUMN", Name & "." & PgIdent(Column.Name, Options, Context), Column, Options)
            End If
        Next
    End If
    Document.Write PgOwnerStatement("MATERIALIZED VIEW", Name, Obj, Options, Context)
    If GlobalNamespaceOption(Options, "Create Indexes") Then
        For Each Item In Obj.ChildrenSortedByName("Index")
            If Context.IsSelectedObject(Item) Then Document.Write PgWithPrePost(Item, Options)
        Next
    End If
    For Each Key In Obj.ChildrenSortedByName("Key Constraint")
        If PgMViewKeyGenerated(Key, Options) And Context.IsSelectedObject(Key) Then Document.Write PgMViewKeyIndex(Obj, Key, Options, Context)
    Next
    If GlobalNamespaceOption(Options, "Generate FK") Then
        For Each Rel In Obj.ChildrenSortedByName("View Relation")
            If Context.IsSelectedObject(Rel) Then Document.Write "-- WARNING: PostgreSQL takes no foreign key on the materialized view " & PgOneLine(Obj.Name) & "; " & PgOneLine(Rel.Name) & " is not created" & vbCrLf
        Next
    End If
End Sub

' Whether the option set generates the key: primary keys with "Generate PK",
' unique ones with "Generate UK".
Function PgMViewKeyGenerated(Key, Options)
    PgMViewKeyGenerated = False
    If Not GlobalNamespacePropBool(Key, "Generate", True) Then Exit Function
    If Key.Property("Type").AsInteger = 1 Then
        PgMViewKeyGenerated = GlobalNamespaceOption(Options, "Generate PK")
    Else
        PgMViewKeyGenerated = GlobalNamespaceOption(Options, "Generate UK")
    End If
End Function

' A key of a materialized view as the unique index on its columns, after a
' note that says so; "" for a key without columns.
Function PgMViewKeyIndex(View, Key, Options, Context)
    Dim Item, Column, Columns
    PgMViewKeyIndex = ""
    Columns = ""
    If Not Key.HasProperty("Columns") Then Exit Function
    For Each Item In Key.Property("Columns").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If Columns <> "" Then Columns = Columns & ", "
            Columns = Columns & PgIdent(Column.Name, Options, Context)
        End If
    Next
    If Columns = "" Then Exit Function
    PgMViewKeyIndex = "-- WARNING: PostgreSQL takes no key constraint on the materialized view " & PgOneLine(View.Name) & "; the key " & PgOneLine(Key.Name) & " is made a unique index" & vbCrLf & _
        "CREATE UNIQUE INDEX " & PgIdent(Key.Name, Options, Context) & " ON " & PgName(View, Options, Context) & " (" & Columns & ")" & Delim(Options)
End Function

' The name on one line, for a note in a comment.
Function PgOneLine(Text)
    PgOneLine = CommentText(Text)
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

' COMMENT ON <Kind> <Target> IS '<comment>' and the terminator, when comments
' are generated and the object has one.
Function PgComment(Kind, Target, Obj, Options)
    Dim Comment
    PgComment = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    PgComment = "COMMENT ON " & Kind & " " & Target & " IS " & PgLiteral(Comment) & Delim(Options)
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function PgLiteral(Text)
    PgLiteral = SqlLiteral(Text)
End Function

' ALTER <Kind> <name> OWNER TO <owner> and the terminator, after a line end,
' when the object has an owner.
Function PgOwnerStatement(Kind, Target, Obj, Options, Context)
    PgOwnerStatement = ""
    If GlobalNamespacePropText(Obj, "Owner") = "" Then Exit Function
    PgOwnerStatement = vbCrLf & "ALTER " & Kind & " " & Target & " OWNER TO " & PgIdent(Obj.Property("Owner").AsString, Options, Context) & Delim(Options)
End Function

' The object's create script, after its pre script and before its post script
' when those are generated.
Function PgWithPrePost(Obj, Options)
    PgWithPrePost = ""
    If GlobalNamespaceOption(Options, "Generate Pre Scripts") Then PgWithPrePost = GlobalNamespacePropText(Obj, "Pre Script")
    PgWithPrePost = PgWithPrePost & Obj.CreateStatement
    If GlobalNamespaceOption(Options, "Generate Post Scripts") Then PgWithPrePost = PgWithPrePost & GlobalNamespacePropText(Obj, "Post Script")
End Function

' The object a reference property names; Nothing when it names none.
Function PgRef(Obj, PropName)
    Set PgRef = Nothing
    If Obj.HasProperty(PropName) Then Set PgRef = Obj.Property(PropName).AsObject
End Function

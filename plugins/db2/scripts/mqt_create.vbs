' Materialized Query, Create Script: the materialized query table. CREATE
' TABLE <name>, the names of its columns when its query is built from
' selects, AS and the query in parentheses, DATA INITIALLY DEFERRED REFRESH
' DEFERRED or IMMEDIATE, ENABLE or DISABLE QUERY OPTIMIZATION, MAINTAINED BY
' and who, where it is stored and whether it is replicated; then, with
' "Generate Comments", its comments.
' The column list holds names only: the database takes each column's type
' (and a reference's scope) from the query and has no place for them here.
' DB2 for z/OS uses the same text: its models have no "Refresh Immediate"
' (it refreshes only when asked), name a tablespace's database before it and
' write where a table is stored whatever "Generate Table Storage" says.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Text, Columns, Column, Query, Sel, Space, Database, Joiner
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Name = Db2Name(Obj, Options, Context)
    Query = GlobalNamespacePropText(Obj, "User Defined View SQL")
    Columns = ""
    If Query = "" Then
        For Each Column In Obj.Children("MView Column")
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                If Columns <> "" Then Columns = Columns & "," & vbCrLf
                Columns = Columns & vbTab & Db2Ident(Column.Name, Options, Context)
            End If
        Next
        ' A select's operator joins it to the select after it.
        Joiner = ""
        For Each Sel In Obj.Children("Select")
            If GlobalNamespacePropBool(Sel, "Generate", True) Then
                If Query <> "" Then Query = Query & vbCrLf & Joiner & vbCrLf
                Query = Query & Sel.CreateStatement
                Joiner = GlobalNamespacePropText(Sel, "Select Operator")
            End If
        Next
    End If
    ' Without a query there is nothing to materialize and no valid statement.
    If Query = "" Then Exit Sub
    Text = ObjectHeader(Obj, Options) & "CREATE TABLE " & Name
    If Columns <> "" Then Text = Text & vbCrLf & "(" & vbCrLf & Columns & vbCrLf & ")"
    Text = Text & vbCrLf & "AS (" & vbCrLf & Query & vbCrLf & ")"
    If GlobalNamespacePropBool(Obj, "Refresh Immediate", False) Then
        Text = Text & vbCrLf & "DATA INITIALLY DEFERRED REFRESH IMMEDIATE"
    Else
        Text = Text & vbCrLf & "DATA INITIALLY DEFERRED REFRESH DEFERRED"
    End If
    If Obj.HasProperty("Enable Query Optimization") Then Text = Text & vbCrLf & GlobalNamespaceStateWord(Obj, "Enable Query Optimization", "ENABLE QUERY OPTIMIZATION", "DISABLE QUERY OPTIMIZATION")
    If GlobalNamespacePropText(Obj, "Maintained By") <> "" Then Text = Text & vbCrLf & "MAINTAINED BY " & UCase(Obj.Property("Maintained By").AsString)
    If GlobalNamespaceOption(Options, "Generate Table Storage") Or InStr(GlobalNamespaceCurrentDatabaseName(Obj), "z/OS") > 0 Then
        Set Space = Db2Ref(Obj, "TABLESPACE")
        If Not Space Is Nothing Then
            Database = GlobalNamespacePropText(Space, "Database")
            If Database <> "" Then
                Text = Text & vbCrLf & "IN " & Db2Ident(Database, Options, Context) & "." & Db2Ident(Space.Name, Options, Context)
            Else
                Text = Text & vbCrLf & "IN " & Db2Ident(Space.Name, Options, Context)
            End If
        End If
        Set Space = Db2Ref(Obj, "INDEX TABLESPACE")
        If Not Space Is Nothing Then Text = Text & vbCrLf & "INDEX IN " & Db2Ident(Space.Name, Options, Context)
    End If
    ' A materialized query table has no distribution key of its own: of the
    ' distributions only a copy on every database partition can be asked.
    If UCase(GlobalNamespacePropText(Obj, "Distribute By")) = "REPLICATION" Then Text = Text & vbCrLf & "DISTRIBUTE BY REPLICATION"
    Document.Write Text & Delim(Options)
    If GlobalNamespaceOption(Options, "Generate Comments") Then
        Document.Write Db2Comment("ON TABLE", Name, Obj, Options)
        For Each Column In Obj.Children("MView Column")
            If GlobalNamespacePropBool(Column, "Generate", True) Then Document.Write Db2Comment("ON COLUMN", Name & "." & Db2Ident(Column.Name, Options, Context), Column, Options)
        Next
    End If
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

' The object's name, after its schema when it has one and schema names are
' generated.
Function Db2Name(Obj, Options, Context)
    Dim Schema
    Db2Name = Db2Ident(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then Db2Name = Db2Ident(Schema, Options, Context) & "." & Db2Name
End Function

' The object a reference property names; Nothing when it names none.
Function Db2Ref(Obj, PropName)
    Set Db2Ref = Nothing
    If Obj.HasProperty(PropName) Then Set Db2Ref = Obj.Property(PropName).AsObject
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function Db2Literal(Text)
    Db2Literal = SqlLiteral(Text)
End Function

' COMMENT ON <kind> <Target> IS '<comment>' and the terminator (Kind is "ON"
' and the kind), when the object has a comment.
Function Db2Comment(Kind, Target, Obj, Options)
    Dim Comment
    Db2Comment = ""
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    Db2Comment = "COMMENT " & Kind & " " & Target & " IS " & Db2Literal(Comment) & Delim(Options)
End Function

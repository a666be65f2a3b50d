' View, Create Script: CREATE VIEW with its columns and its query (the
' user's SQL or the view's selects), WITH CHECK OPTION when asked, then its
' comments.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Columns, Column, Query, Sel, Item, Ctes, Check
    If Not GlobalNamespaceOption(Options, "Create Views") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = ObjectHeader(Obj, Options) & "CREATE VIEW " & Db2Name(Obj, Options, Context)
    Columns = ""
    If GlobalNamespacePropText(Obj, "User Defined View SQL") = "" Then
        For Each Column In Obj.Children("Column")
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                If Columns <> "" Then Columns = Columns & "," & vbCrLf
                Columns = Columns & vbTab & Db2Ident(Column.Name, Options, Context)
            End If
        Next
    End If
    If Columns <> "" Then Text = Text & vbCrLf & "(" & vbCrLf & Columns & vbCrLf & ")"
    Query = GlobalNamespacePropText(Obj, "User Defined View SQL")
    If Query = "" Then
        Ctes = ""
        For Each Item In Obj.Children("Common Table Expression")
            If Ctes <> "" Then Ctes = Ctes & "," & vbCrLf
            Ctes = Ctes & Db2Ident(Item.Name, Options, Context) & " AS (" & Item.CreateStatement & ")"
        Next
        If Ctes <> "" Then Query = "WITH " & Ctes & vbCrLf
        For Each Sel In Obj.Children("Select")
            If Query <> "" And Ctes = "" Then Query = Query & vbCrLf & GlobalNamespacePropText(Sel, "Select Operator") & vbCrLf
            Query = Query & Sel.CreateStatement
            Ctes = ""
        Next
    End If
    Text = Text & vbCrLf & "AS " & Query
    Check = UCase(GlobalNamespacePropText(Obj, "With Check"))
    If Check = "CASCADED" Or Check = "LOCAL" Then Text = Text & vbCrLf & "WITH " & Check & " CHECK OPTION"
    Document.Write Text & Delim(Options)
    If GlobalNamespaceOption(Options, "Generate Comments") Then
        Document.Write Db2Comment("ON TABLE", Db2Name(Obj, Options, Context), Obj, Options)
        For Each Column In Obj.Children("Column")
            If GlobalNamespacePropBool(Column, "Generate", True) Then Document.Write Db2Comment("ON COLUMN", Db2Name(Obj, Options, Context) & "." & Db2Ident(Column.Name, Options, Context), Column, Options)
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

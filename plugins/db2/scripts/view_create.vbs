' View, Create Script: CREATE VIEW with its columns, or OF its structured
' type for a typed view, and its query (the user's SQL or the view's
' selects), WITH CHECK OPTION when asked, how a union of selects moves a row,
' then its comments.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Columns, Column, Query, Sel, Item, Ctes, Check, OfType, Joiner
    If Not GlobalNamespaceOption(Options, "Create Views") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = ObjectHeader(Obj, Options) & "CREATE VIEW " & Db2Name(Obj, Options, Context)
    Columns = ""
    Set OfType = Db2Ref(Obj, "Datatype")
    If Not OfType Is Nothing Then
        ' A typed view takes its columns from its type.
        Text = Text & Db2TypedViewHead(Obj, OfType, Options, Context)
    ElseIf GlobalNamespacePropText(Obj, "User Defined View SQL") = "" Then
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
        ' A select's operator joins it to the select after it.
        Joiner = ""
        For Each Sel In Obj.Children("Select")
            If Joiner <> "" Then Query = Query & vbCrLf & Joiner & vbCrLf
            Query = Query & Sel.CreateStatement
            Joiner = GlobalNamespacePropText(Sel, "Select Operator")
        Next
    End If
    Text = Text & vbCrLf & "AS " & Query
    Check = UCase(GlobalNamespacePropText(Obj, "With Check"))
    If Check = "CASCADED" Or Check = "LOCAL" Then Text = Text & vbCrLf & "WITH " & Check & " CHECK OPTION"
    ' Row movement is a choice of a view that unites several selects.
    If Query <> "" And GlobalNamespacePropText(Obj, "User Defined View SQL") = "" And Obj.Children("Select").Count > 1 Then
        If GlobalNamespacePropBool(Obj, "ROW MOVEMENT", False) Then
            Text = Text & vbCrLf & "WITH ROW MOVEMENT"
        Else
            Text = Text & vbCrLf & "WITH NO ROW MOVEMENT"
        End If
    End If
    Document.Write Text & Delim(Options)
    If GlobalNamespaceOption(Options, "Generate Comments") Then
        Document.Write Db2Comment("ON TABLE", Db2Name(Obj, Options, Context), Obj, Options)
        For Each Column In Obj.Children("Column")
            If GlobalNamespacePropBool(Column, "Generate", True) Then Document.Write Db2Comment("ON COLUMN", Db2Name(Obj, Options, Context) & "." & Db2Ident(Column.Name, Options, Context), Column, Options)
        Next
    End If
End Sub

' What follows the name of a typed view: OF and its type, MODE DB2SQL, then
' the superview it is created under, which gives it the superview's readers,
' or, for the root of a hierarchy, its object identifier column.
Function Db2TypedViewHead(Obj, OfType, Options, Context)
    Dim Under, Head
    Head = " OF " & Db2Name(OfType, Options, Context) & vbCrLf & vbTab & "MODE DB2SQL"
    Set Under = Db2Ref(Obj, "Under Table")
    If Not Under Is Nothing Then
        Head = Head & " UNDER " & Db2Name(Under, Options, Context) & " INHERIT SELECT PRIVILEGES"
        If GlobalNamespacePropBool(Obj, "Extend Subview", False) Then Head = Head & " EXTEND"
    ElseIf GlobalNamespacePropText(Obj, "OID Column Name") <> "" Then
        Head = Head & " (REF IS " & Db2Ident(Obj.Property("OID Column Name").AsString, Options, Context) & " USER GENERATED"
        If GlobalNamespacePropBool(Obj, "Unchecked OID", False) Then Head = Head & " UNCHECKED"
        Head = Head & ")"
    End If
    Db2TypedViewHead = Head
End Function

' The object a reference property names; Nothing when it names none or the
' object has no such property.
Function Db2Ref(Obj, PropName)
    Set Db2Ref = Nothing
    If Obj.HasProperty(PropName) Then Set Db2Ref = Obj.Property(PropName).AsObject
End Function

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

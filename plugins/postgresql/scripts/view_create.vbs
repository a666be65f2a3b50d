' View, Create Script: CREATE OR REPLACE VIEW with its column names and its
' query (the view's own SQL, or its selects), then its comment and owner.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Columns, Column, Item, SelectText
    If Not GlobalNamespaceOption(Options, "Create Views") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Name = PgName(Obj, Options, Context)
    Document.Write PgHeader("--", "CREATE VIEW", Obj.Name, Options)
    Document.Write "CREATE OR REPLACE VIEW " & Name
    Columns = ""
    For Each Column In Obj.Children("Column")
        If GlobalNamespacePropBool(Column, "Generate", True) Then
            If Columns <> "" Then Columns = Columns & ","
            Columns = Columns & vbCrLf & vbTab & PgIdent(Column.Name, Options, Context)
        End If
    Next
    If Columns <> "" Then Document.Write vbCrLf & "(" & Columns & vbCrLf & ")"
    Document.Write " AS" & vbCrLf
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
    Document.Write PgComment("VIEW", Name, Obj, Options)
    Document.Write PgOwnerStatement("TABLE", Name, Obj, Options, Context)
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

' Three header lines when headers are generated.
Function PgHeader(Dashes, Label, Name, Options)
    PgHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        PgHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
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

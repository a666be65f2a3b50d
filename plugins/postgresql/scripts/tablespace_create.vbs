' Tablespace, Create Script: CREATE TABLESPACE with its owner and location,
' then its comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Name = PgIdent(Obj.Name, Options, Context)
    Document.Write PgHeader("---", "CREATE TABLESPACE", Obj.Name, Options)
    Document.Write "CREATE TABLESPACE " & Name
    If GlobalNamespacePropText(Obj, "Owner") <> "" Then Document.Write vbCrLf & vbTab & "OWNER " & PgIdent(Obj.Property("Owner").AsString, Options, Context)
    Document.Write vbCrLf & vbTab & "LOCATION  " & PgLiteral(GlobalNamespacePropText(Obj, "Tablespace Location")) & vbCrLf & Delim(Options)
    Document.Write PgComment("TABLESPACE", Name, Obj, Options)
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

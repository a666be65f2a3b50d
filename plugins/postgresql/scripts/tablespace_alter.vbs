' Tablespace, Alter Script: a new location is a new tablespace, dropped and
' created again (the server cannot move one, and refuses to drop one that
' still holds objects, so no data goes with it); otherwise a rename, a new
' owner and the comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name
    Name = PgIdent(Obj.Name, Options, Context)
    If PgChanged(Obj, "Tablespace Location") Then
        If GlobalNamespaceOption(Options, "Generate Headers") Then Document.Write "---" & vbCrLf & "--- DROP TABLESPACE: " & CommentText(OriginalObjectName(Obj)) & vbCrLf & "---" & vbCrLf
        Document.Write "DROP TABLESPACE IF EXISTS " & PgIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
        Document.Write Obj.CreateStatement
        Exit Sub
    End If
    If PgChanged(Obj, "Name") Then Document.Write "ALTER TABLESPACE " & PgIdent(OriginalObjectName(Obj), Options, Context) & " RENAME TO " & Name & Delim(Options)
    If PgChanged(Obj, "Owner") And GlobalNamespacePropText(Obj, "Owner") <> "" Then
        Document.Write "ALTER TABLESPACE " & Name & " OWNER TO " & PgIdent(Obj.Property("Owner").AsString, Options, Context) & Delim(Options)
    End If
    If PgChanged(Obj, "Comment") Then Document.Write PgCommentChange("TABLESPACE", Name, Obj, Options)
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

' The comment statement of a changed comment: the comment, or IS NULL when
' it was taken away.
Function PgCommentChange(Kind, Target, Obj, Options)
    PgCommentChange = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    If GlobalNamespacePropText(Obj, "Comment") = "" Then
        PgCommentChange = "COMMENT ON " & Kind & " " & Target & " IS NULL" & Delim(Options)
    Else
        PgCommentChange = PgComment(Kind, Target, Obj, Options)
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

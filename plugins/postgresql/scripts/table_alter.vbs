' Table, Alter Script: a rename, then one ALTER TABLE statement for each
' changed option (fill factor, OIDS, tablespace, schema, owner) and the
' comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Former, Head, Value
    If PgChanged(Obj, "Name") Then
        Document.Write PgHeader("--", "ALTER TABLE", OriginalObjectName(Obj), Options)
        Document.Write "ALTER TABLE " & PgOriginalName(Obj, Options, Context) & " RENAME TO " & PgIdent(Obj.Name, Options, Context) & Delim(Options)
    End If
    Former = PgIdent(Obj.Name, Options, Context)
    Value = ""
    If Obj.HasOriginalProperty("Schema") Then
        Value = Obj.OriginalProperty("Schema").AsString
    Else
        Value = GlobalNamespacePropText(Obj, "Schema")
    End If
    If Value <> "" And GlobalNamespaceOption(Options, "Generate Schema Names") Then Former = PgIdent(Value, Options, Context) & "." & Former
    Head = "--" & vbCrLf & "-- ALTER TABLE: " & CommentText(Obj.Name) & vbCrLf & "--" & vbCrLf & "ALTER TABLE " & Former & " "
    If PgChanged(Obj, "Fill Factor") Then
        If GlobalNamespacePropText(Obj, "Fill Factor") <> "" Then
            Document.Write Head & "SET (Fillfactor=" & Obj.Property("Fill Factor").AsString & ")" & Delim(Options)
        Else
            Document.Write Head & "RESET (Fillfactor)" & Delim(Options)
        End If
    End If
    If PgChanged(Obj, "OIDS") And Not GlobalNamespacePropBool(Obj, "OIDS", False) Then Document.Write Head & "SET WITHOUT OIDS" & Delim(Options)
    If PgChanged(Obj, "TABLESPACE") And GlobalNamespacePropText(Obj, "TABLESPACE") <> "" Then
        Document.Write Head & "SET TABLESPACE " & PgIdent(Obj.Property("TABLESPACE").AsString, Options, Context) & Delim(Options)
    End If
    If PgChanged(Obj, "Schema") And GlobalNamespacePropText(Obj, "Schema") <> "" Then
        Document.Write Head & "SET SCHEMA " & PgIdent(Obj.Property("Schema").AsString, Options, Context) & Delim(Options)
    End If
    If PgChanged(Obj, "Owner") And GlobalNamespacePropText(Obj, "Owner") <> "" Then
        Document.Write Head & "OWNER TO " & PgIdent(Obj.Property("Owner").AsString, Options, Context) & Delim(Options)
    End If
    If PgChanged(Obj, "Comment") Then Document.Write PgCommentChange("TABLE", PgName(Obj, Options, Context), Obj, Options)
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

' The object's name before the change, after its schema of then when schema
' names are generated.
Function PgOriginalName(Obj, Options, Context)
    Dim Schema
    PgOriginalName = PgIdent(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") And Not PgChanged(Obj, "Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then PgOriginalName = PgIdent(Schema, Options, Context) & "." & PgOriginalName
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

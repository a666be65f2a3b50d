' Domain, Alter Script: a domain whose datatype changed is dropped and
' created again (the server cannot change it in place; the drop takes the
' columns of that domain with it, so the script says so and the run reports
' it); a rename is made in place, where a drop would lose those columns;
' then a new schema, NOT NULL, owner and comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Head
    ' A column template that is no domain of the database (its own "Generate"
    ' is not set, now and before) has nothing to alter: a change of database
    ' changes the datatype of the model's default template too.
    If Not PgGenerated(Obj) And Not PgChanged(Obj, "Generate") Then Exit Sub
    If PgChanged(Obj, "Datatype") Then
        Document.Write "-- WARNING: the datatype of domain " & CommentText(Obj.Name) & " changes by a drop and a create: the columns of that domain are dropped with it" & vbCrLf
        Document.Write "DROP DOMAIN IF EXISTS " & PgOriginalName(Obj, Options, Context) & " CASCADE" & Delim(Options)
        Document.Write Obj.CreateStatement
        Exit Sub
    End If
    If PgChanged(Obj, "Name") Then Document.Write "ALTER DOMAIN " & PgOriginalName(Obj, Options, Context) & " RENAME TO " & PgIdent(Obj.Name, Options, Context) & Delim(Options)
    If PgChanged(Obj, "Schema") And GlobalNamespacePropText(Obj, "Schema") <> "" Then
        Document.Write "ALTER DOMAIN " & PgFormerSchemaName(Obj, Options, Context) & " SET SCHEMA " & PgIdent(Obj.Property("Schema").AsString, Options, Context) & Delim(Options)
    End If
    Name = PgName(Obj, Options, Context)
    Head = "ALTER DOMAIN " & Name & " "
    If PgChanged(Obj, "Not Null") Then
        If GlobalNamespacePropBool(Obj, "Not Null", False) Then
            Document.Write Head & "SET NOT NULL" & Delim(Options)
        Else
            Document.Write Head & "DROP NOT NULL" & Delim(Options)
        End If
    End If
    If PgChanged(Obj, "Owner") And GlobalNamespacePropText(Obj, "Owner") <> "" Then Document.Write Head & "OWNER TO " & PgIdent(Obj.Property("Owner").AsString, Options, Context) & Delim(Options)
    If PgChanged(Obj, "Comment") Then Document.Write PgCommentChange("DOMAIN", Name, Obj, Options)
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

' The object's name now, after the schema it had before the change when
' schema names are generated: where it is found before it moves.
Function PgFormerSchemaName(Obj, Options, Context)
    Dim Schema
    PgFormerSchemaName = PgIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") And Not PgChanged(Obj, "Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then PgFormerSchemaName = PgIdent(Schema, Options, Context) & "." & PgFormerSchemaName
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

' Whether the column template is a domain of the database: its own
' "Generate" is set and true, as the create script asks.
Function PgGenerated(Obj)
    PgGenerated = False
    If Obj.HasLocalProperty("Generate") Then PgGenerated = Obj.Property("Generate").AsBoolean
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

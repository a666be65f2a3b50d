' Table, Alter Script: a rename, the changed segment attributes, PARALLEL
' and the comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name
    If OraChanged(Obj, "Name") Then Document.Write "ALTER TABLE " & OraOriginalName(Obj, Options, Context) & " RENAME TO " & OraIdent(Obj.Name, Options, Context) & Delim(Options)
    Name = OraName(Obj, Options, Context)
    Document.Write Obj.Evaluate("Alter Segment Attributes")
    If OraChanged(Obj, "PARALLEL") Or OraChanged(Obj, "DEGREE") Then
        If GlobalNamespacePropBool(Obj, "PARALLEL", False) Then
            Document.Write "ALTER TABLE " & Name & " " & Trim("PARALLEL " & GlobalNamespacePropText(Obj, "DEGREE")) & Delim(Options)
        Else
            Document.Write "ALTER TABLE " & Name & " NOPARALLEL" & Delim(Options)
        End If
    End If
    If OraChanged(Obj, "Comment") Then Document.Write OraCommentChange("TABLE", Name, Obj, Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function OraName(Obj, Options, Context)
    OraName = OraSchemaPrefix(GlobalNamespacePropText(Obj, "Schema"), Options, Context) & OraIdent(Obj.Name, Options, Context)
End Function

' The object's name before the change, after its schema of then.
Function OraOriginalName(Obj, Options, Context)
    Dim Schema
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    OraOriginalName = OraSchemaPrefix(Schema, Options, Context) & OraIdent(OriginalObjectName(Obj), Options, Context)
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function OraLiteral(Text)
    OraLiteral = SqlLiteral(Text)
End Function

' COMMENT ON <Kind> <Target> IS '<comment>' and the terminator, when comments
' are generated and the object has one.
Function OraComment(Kind, Target, Obj, Options)
    Dim Comment
    OraComment = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    OraComment = "COMMENT ON " & Kind & " " & Target & " IS " & OraLiteral(Comment) & Delim(Options)
End Function

' As OraComment, and an empty comment for a comment removed.
Function OraCommentChange(Kind, Target, Obj, Options)
    OraCommentChange = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    If GlobalNamespacePropText(Obj, "Comment") = "" Then
        OraCommentChange = "COMMENT ON " & Kind & " " & Target & " IS ''" & Delim(Options)
    Else
        OraCommentChange = OraComment(Kind, Target, Obj, Options)
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function OraChanged(Obj, PropName)
    Dim Props, Prop
    OraChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            OraChanged = True
            Exit Function
        End If
    Next
End Function

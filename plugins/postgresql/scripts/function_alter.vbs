' Function, Alter Script: a function whose signature, result, body or
' language changed is dropped and created again; otherwise a rename and one
' ALTER FUNCTION for each changed option, and the comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Former, Name, Head, Types
    Types = "(" & PgSignature(Obj, True, Options, Context) & ")"
    Former = PgOriginalName(Obj, Options, Context) & Types
    If PgChanged(Obj, "Param Names") Or PgChanged(Obj, "Param Types") Or PgChanged(Obj, "Param Modes") Or PgChanged(Obj, "Return As Set") Or _
       PgChanged(Obj, "Return Code") Or PgChanged(Obj, "Text") Or PgChanged(Obj, "Function Language") Then
        Document.Write "DROP FUNCTION IF EXISTS " & Former & " CASCADE" & Delim(Options)
        Document.Write Obj.CreateStatement
        Exit Sub
    End If
    If PgChanged(Obj, "Name") Then Document.Write "ALTER FUNCTION " & Former & " RENAME TO " & PgIdent(Obj.Name, Options, Context) & Delim(Options)
    Name = PgName(Obj, Options, Context) & "(" & PgSignature(Obj, False, Options, Context) & ")"
    Head = "ALTER FUNCTION " & Name & " "
    If PgChanged(Obj, "Schema") And GlobalNamespacePropText(Obj, "Schema") <> "" Then Document.Write "ALTER FUNCTION " & PgFormerSchemaName(Obj, Options, Context) & "(" & PgSignature(Obj, False, Options, Context) & ") SET SCHEMA " & PgIdent(Obj.Property("Schema").AsString, Options, Context) & Delim(Options)
    If PgChanged(Obj, "Volatility") And GlobalNamespacePropText(Obj, "Volatility") <> "" Then Document.Write Head & Obj.Property("Volatility").AsString & Delim(Options)
    If PgChanged(Obj, "Cost") And GlobalNamespacePropText(Obj, "Cost") <> "" Then Document.Write Head & "COST " & Obj.Property("Cost").AsString & Delim(Options)
    If PgChanged(Obj, "Rows") And GlobalNamespacePropText(Obj, "Rows") <> "" Then Document.Write Head & "ROWS " & Obj.Property("Rows").AsString & Delim(Options)
    If PgChanged(Obj, "Owner") And GlobalNamespacePropText(Obj, "Owner") <> "" Then Document.Write Head & "OWNER TO " & PgIdent(Obj.Property("Owner").AsString, Options, Context) & Delim(Options)
    If PgChanged(Obj, "Comment") Then Document.Write PgCommentChange("FUNCTION", Name, Obj, Options)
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

' The parameters that tell the function from others of its name, as its
' create script writes them: each one's mode, when it has one, and its
' datatype (a type of the model by its name, in its schema as the options
' say). With Original, the parameters as they were before the change.
Function PgSignature(Func, Original, Options, Context)
    Dim Param, Text, Value
    PgSignature = ""
    For Each Param In Func.Children("Param")
        Text = ""
        If Original And Param.HasOriginalProperty("Mode") Then
            Text = Param.OriginalProperty("Mode").AsString
        Else
            Text = GlobalNamespacePropText(Param, "Mode")
        End If
        If Text <> "" Then Text = Text & " "
        Set Value = Nothing
        If Original And Param.HasOriginalProperty("Datatype") Then
            Set Value = Param.OriginalProperty("Datatype")
        ElseIf Param.HasProperty("Datatype") Then
            Set Value = Param.Property("Datatype")
        End If
        If Not Value Is Nothing Then Text = Text & PgSignatureType(Value, Options, Context)
        If PgSignature <> "" Then PgSignature = PgSignature & ", "
        PgSignature = PgSignature & Text
    Next
End Function

' A parameter's datatype: the text of a built-in type, the name of a
' composite, enum or external type of the model.
Function PgSignatureType(Value, Options, Context)
    Dim TypeObj, BuiltIn, Kind, Schema
    PgSignatureType = Value.AsString
    Set TypeObj = Value.AsObject
    If TypeObj Is Nothing Then Exit Function
    Set BuiltIn = TypeObj.Property("Built In")
    If Not BuiltIn Is Nothing Then
        If BuiltIn.AsBoolean Then Exit Function
    End If
    Kind = GlobalNamespacePropText(TypeObj, "Type")
    If Kind = "" Or Kind = "Scaler" Or Kind = "Alias" Then Exit Function
    PgSignatureType = PgIdent(TypeObj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(TypeObj, "Schema")
    If Schema <> "" Then PgSignatureType = PgIdent(Schema, Options, Context) & "." & PgSignatureType
End Function

' Function, Create Script: CREATE OR REPLACE FUNCTION with its parameters,
' its result, its body between $BODY$ lines and its options, then its
' comment and owner.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Params, Param, Text, Signature
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Name = PgName(Obj, Options, Context)
    Params = ""
    For Each Param In Obj.Children("Param")
        If Params <> "" Then Params = Params & ", "
        Params = Params & Param.CreateStatement
    Next
    Text = PgHeader("--", "CREATE FUNCTION", Obj.Name, Options) & "CREATE OR REPLACE FUNCTION " & Name & "(" & Params & ")" & vbCrLf
    If GlobalNamespacePropText(Obj, "Return Code") <> "" Then
        Text = Text & "RETURNS "
        If GlobalNamespacePropBool(Obj, "Return As Set", False) Then Text = Text & "SETOF "
        Text = Text & Obj.Property("Return Code").AsString & vbCrLf
    End If
    Text = Text & "AS" & vbCrLf & "$BODY$" & vbCrLf & GlobalNamespacePropText(Obj, "Text") & vbCrLf & "$BODY$" & vbCrLf
    If GlobalNamespacePropText(Obj, "Function Language") <> "" Then Text = Text & "LANGUAGE " & PgLiteral(Obj.Property("Function Language").AsString) & " "
    If GlobalNamespacePropText(Obj, "Volatility") <> "" Then Text = Text & Obj.Property("Volatility").AsString & vbCrLf
    If Obj.HasProperty("Called On Null Input") Then
        If Obj.Property("Called On Null Input").AsBoolean Then
            Text = Text & "CALLED ON NULL INPUT" & vbCrLf
        Else
            Text = Text & "RETURNS NULL ON NULL INPUT" & vbCrLf
        End If
    End If
    If Obj.HasProperty("Security Definer") Then
        If Obj.Property("Security Definer").AsBoolean Then
            Text = Text & "SECURITY DEFINER" & vbCrLf
        Else
            Text = Text & "SECURITY INVOKER" & vbCrLf
        End If
    End If
    If GlobalNamespacePropText(Obj, "Cost") <> "" Then Text = Text & "COST " & Obj.Property("Cost").AsString & vbCrLf
    If GlobalNamespacePropText(Obj, "Rows") <> "" Then Text = Text & "ROWS " & Obj.Property("Rows").AsString & vbCrLf
    Document.Write Text & Delim(Options)
    Signature = Name & "(" & PgSignature(Obj, False, Options, Context) & ")"
    Document.Write PgComment("FUNCTION", Signature, Obj, Options)
    Document.Write PgOwnerStatement("FUNCTION", Signature, Obj, Options, Context)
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

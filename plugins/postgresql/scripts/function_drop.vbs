' Function, Drop Script: DROP FUNCTION IF EXISTS with its parameter types.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write "DROP FUNCTION IF EXISTS " & PgOriginalName(Obj, Options, Context) & "(" & PgSignature(Obj, True, Options, Context) & ") CASCADE" & Delim(Options)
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

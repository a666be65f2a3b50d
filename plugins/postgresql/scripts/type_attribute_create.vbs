' Type Attribute, Create Script: the attribute's name and datatype as its
' composite type lists it.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write PgIdent(Obj.Name, Options, Context) & " " & PgDatatype(Obj, Options, Context) & GlobalNamespacePropText(Obj, "Dimensions")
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

' The datatype as statements name it: a type of the model that its own
' create script makes (a composite, enum or external type) by its name as
' that script writes it, quoted and in its schema as the options ask; a
' built-in type as the model writes it.
Function PgDatatype(Obj, Options, Context)
    Dim Value
    PgDatatype = ""
    If Not Obj.HasProperty("Datatype") Then Exit Function
    Set Value = Obj.Property("Datatype")
    PgDatatype = PgTypeText(Value.AsObject, Value.AsString, Options, Context)
End Function

' The name of the datatype object TypeObj whose text is Text: the text for a
' built-in type (or none), the name the type's own create script writes for
' a composite, enum or external type of the model.
Function PgTypeText(TypeObj, Text, Options, Context)
    Dim BuiltIn, Kind
    PgTypeText = Text
    If TypeObj Is Nothing Then Exit Function
    Set BuiltIn = TypeObj.Property("Built In")
    If Not BuiltIn Is Nothing Then
        If BuiltIn.AsBoolean Then Exit Function
    End If
    Kind = GlobalNamespacePropText(TypeObj, "Type")
    If Kind = "" Or Kind = "Scaler" Or Kind = "Alias" Then Exit Function
    PgTypeText = PgName(TypeObj, Options, Context)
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

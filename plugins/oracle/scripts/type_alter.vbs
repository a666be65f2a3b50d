' Type, Alter Script: a new body text replaces the type's body.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name
    If Not OraChanged(Obj, "Text") Then Exit Sub
    Name = OraName(Obj, Options, Context)
    Document.Write "DROP TYPE BODY " & Name & Delim(Options)
    If GlobalNamespacePropText(Obj, "Text") <> "" Then Document.Write "CREATE OR REPLACE TYPE BODY " & Name & " AS" & vbCrLf & Obj.Property("Text").AsString & vbCrLf & "END;" & vbCrLf & ProgDelim(Options)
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

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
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

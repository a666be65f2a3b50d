' REF Relation, Details Script: [CONSTRAINT <name> ]REFERENCES <table> with
' its delete rule, for a REF column scoped by a table.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Parent, Text
    Set Parent = OraRef(Obj, "Parent Table")
    If Parent Is Nothing Then Exit Sub
    Text = ""
    If GlobalNamespacePropBool(Obj, "Generate Name", False) Then Text = "CONSTRAINT " & OraIdent(Obj.Name, Options, Context) & " "
    Text = Text & "REFERENCES " & OraName(Parent, Options, Context)
    Select Case UCase(GlobalNamespacePropText(Obj, "Delete Rule"))
        Case "CASCADE"
            Text = Text & " ON DELETE CASCADE"
        Case "SET NULL"
            Text = Text & " ON DELETE SET NULL"
    End Select
    Document.Write Text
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

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function

' Table, Drop Script: DROP TABLE <name> CASCADE CONSTRAINTS.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write "DROP TABLE " & OraOriginalName(Obj, Options, Context) & " CASCADE CONSTRAINTS" & Delim(Options)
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

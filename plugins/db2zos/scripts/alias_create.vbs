' Alias, Create Script: CREATE ALIAS <name> FOR the table or view it stands
' for.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Target
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Target = Db2Ref(Obj, "Referenced Object")
    If Target Is Nothing Then Exit Sub
    Document.Write ObjectHeader(Obj, Options) & "CREATE ALIAS " & Db2Name(Obj, Options, Context) & " FOR " & Db2Name(Target, Options, Context) & Delim(Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function Db2Name(Obj, Options, Context)
    Dim Schema
    Db2Name = Db2Ident(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then Db2Name = Db2Ident(Schema, Options, Context) & "." & Db2Name
End Function

' The object a reference property names; Nothing when it names none.
Function Db2Ref(Obj, PropName)
    Set Db2Ref = Nothing
    If Obj.HasProperty(PropName) Then Set Db2Ref = Obj.Property(PropName).AsObject
End Function

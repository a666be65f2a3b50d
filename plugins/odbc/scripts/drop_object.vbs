' Index and View, Drop Script: DROP and the kind, then the name; nothing for
' the index of a key, which goes with its key.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Key, Name
    If Obj.TypeName = "Index" Then
        Set Key = OdbcRef(Obj, "Key")
        If Not Key Is Nothing Then Exit Sub
        ' An index is named alone; its table is no part of its name.
        Name = OdbcIdent(Obj.Name, Options, Context)
    Else
        Name = OdbcName(Obj, Options, Context)
    End If
    Document.Write "DROP " & UCase(Obj.TypeName) & " " & Name & Delim(Options)
End Sub

' The name in double quotes, a quote inside doubled, when the options ask
' for quoted names or the name needs them.
Function OdbcIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        OdbcIdent = """" & Replace(Name, """", """""") & """"
    Else
        OdbcIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function OdbcName(Obj, Options, Context)
    Dim Schema
    OdbcName = OdbcIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then OdbcName = OdbcIdent(Schema, Options, Context) & "." & OdbcName
End Function

' The object a reference property names; Nothing when it names none.
Function OdbcRef(Obj, PropName)
    Set OdbcRef = Nothing
    If Obj.HasProperty(PropName) Then Set OdbcRef = Obj.Property(PropName).AsObject
End Function

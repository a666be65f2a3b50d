' Role Privilege, Create Script: GRANT <role> TO <member>, with the admin
' option when it has it; nothing without a generated role.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Role, Text
    Set Role = PgRef(Obj, "Role")
    If Role Is Nothing Or Obj.Owner Is Nothing Then Exit Sub
    If Not GlobalNamespacePropBool(Role, "Generate", True) Then Exit Sub
    Text = "GRANT " & PgIdent(Role.Name, Options, Context) & " TO " & PgIdent(Obj.Owner.Name, Options, Context)
    If GlobalNamespacePropBool(Obj, "With Admin", False) Then Text = Text & " WITH ADMIN OPTION"
    Document.Write Text & Delim(Options)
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

' The object a reference property names; Nothing when it names none.
Function PgRef(Obj, PropName)
    Set PgRef = Nothing
    If Obj.HasProperty(PropName) Then Set PgRef = Obj.Property(PropName).AsObject
End Function

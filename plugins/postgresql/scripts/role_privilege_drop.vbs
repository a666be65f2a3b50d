' Role Privilege, Drop Script: REVOKE <role> FROM <member> CASCADE; nothing
' without the role.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Role, Grantee
    Set Role = PgRef(Obj, "Role")
    Set Grantee = PgGrantee(Obj)
    If Role Is Nothing Or Grantee Is Nothing Then Exit Sub
    Document.Write "REVOKE " & PgIdent(Role.Name, Options, Context) & " FROM " & PgIdent(Grantee.Name, Options, Context) & " CASCADE" & Delim(Options)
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

' The role a privilege is granted to: its owner (the one it had when it was
' deleted or moved).
Function PgGrantee(Privilege)
    Set PgGrantee = Privilege.OldOwner
    If PgGrantee Is Nothing Then Set PgGrantee = Privilege.Owner
End Function

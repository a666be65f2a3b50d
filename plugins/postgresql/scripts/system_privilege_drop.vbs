' System Privilege, Drop Script. PostgreSQL has no system privileges, so
' there is nothing to revoke: the script says so in a comment, and the run
' reports it.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Grantee
    Set Grantee = PgGrantee(Obj)
    If Grantee Is Nothing Then Exit Sub
    Document.Write "-- WARNING: PostgreSQL has no system privileges; not run: " & CommentText("REVOKE " & GlobalNamespacePropText(Obj, "Privilege Type") & " FROM " & PgIdent(Grantee.Name, Options, Context)) & vbCrLf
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

' The role a privilege is granted to: its owner (the one it had when it was
' deleted or moved).
Function PgGrantee(Privilege)
    Set PgGrantee = Privilege.OldOwner
    If PgGrantee Is Nothing Then Set PgGrantee = Privilege.Owner
End Function

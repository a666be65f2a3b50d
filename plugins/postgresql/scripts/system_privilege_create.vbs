' System Privilege, Create Script. PostgreSQL has no system privileges (a
' role's rights to create databases or roles, or to log in, are attributes
' the role is created with): the server refuses GRANT <privilege> TO <role>
' for any of them, so the script says what the model asked for in a comment,
' and the run reports it.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Grantee, Text
    Set Grantee = PgGrantee(Obj)
    If Grantee Is Nothing Then Exit Sub
    Text = "GRANT " & GlobalNamespacePropText(Obj, "Privilege Type") & " TO " & PgIdent(Grantee.Name, Options, Context)
    If GlobalNamespacePropBool(Obj, "With Admin", False) Then Text = Text & " WITH ADMIN OPTION"
    Document.Write "-- WARNING: PostgreSQL has no system privileges; not run: " & CommentText(Text) & vbCrLf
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

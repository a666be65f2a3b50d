' Role Privilege, Create Script: GRANT PROXY on the proxied account to the
' user, WITH GRANT OPTION when the user may pass it on.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Role, Text
    Set Role = MyRef(Obj, "Role")
    If Role Is Nothing Or Obj.Owner Is Nothing Then Exit Sub
    If Not GlobalNamespacePropBool(Role, "Generate", True) Then Exit Sub
    Text = "GRANT PROXY ON " & MyAccount(Role) & " TO " & MyAccount(Obj.Owner)
    If GlobalNamespacePropBool(Obj, "With Admin", False) Then Text = Text & " WITH GRANT OPTION"
    Document.Write Text & Delim(Options)
End Sub

' The account form of a user: its name and host as string literals, the host
' as the user reads it (the "localhost" its hooks supply for a user left on
' the default, which HasProperty does not count).
Function MyAccount(User)
    MyAccount = MyLiteral(User.Name) & "@" & MyLiteral(GlobalNamespaceReadText(User, "Host"))
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function MyLiteral(Text)
    MyLiteral = SqlLiteral(Text)
End Function

' The object a reference property names; Nothing when it names none.
Function MyRef(Obj, PropName)
    Set MyRef = Nothing
    If Obj.HasProperty(PropName) Then Set MyRef = Obj.Property(PropName).AsObject
End Function

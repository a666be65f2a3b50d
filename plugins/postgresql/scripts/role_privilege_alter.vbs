' Role Privilege, Alter Script: the admin option granted again with the
' role, or revoked.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Role
    If Not PgChanged(Obj, "With Admin") Then Exit Sub
    If GlobalNamespacePropBool(Obj, "With Admin", False) Then
        Document.Write Obj.CreateStatement
        Exit Sub
    End If
    Set Role = PgRef(Obj, "Role")
    If Role Is Nothing Or Obj.Owner Is Nothing Then Exit Sub
    Document.Write "REVOKE ADMIN OPTION FOR " & PgIdent(Role.Name, Options, Context) & " FROM " & PgIdent(Obj.Owner.Name, Options, Context) & Delim(Options)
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

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function PgChanged(Obj, PropName)
    Dim Props, Prop
    PgChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    If Props Is Nothing Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            PgChanged = True
            Exit Function
        End If
    Next
End Function

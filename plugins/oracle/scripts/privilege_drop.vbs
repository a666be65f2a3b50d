' System, Object and Role Privilege, Drop Script: REVOKE <privilege> [ON
' <object>] FROM <grantee>.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    Text = OraGrantBody(Obj, True, Options, Context)
    If Text = "" Then Exit Sub
    Document.Write "REVOKE " & Text & " FROM " & OraGrantee(Obj, Options, Context) & Delim(Options)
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

' What a grant gives: the privilege and ON <object> (object privileges) or
' the role (role privileges); as it was before the change when Before is
' true; "" when there is nothing to grant.
Function OraGrantBody(Obj, Before, Options, Context)
    Dim Target, Privilege
    OraGrantBody = ""
    Select Case Obj.TypeName
        Case "Role Privilege"
            Set Target = OraGrantValue(Obj, "Role", Before)
            If Not IsObject(Target) Then Exit Function
            If Not Target.AsObject Is Nothing Then OraGrantBody = OraIdent(Target.AsObject.Name, Options, Context)
        Case "Object Privilege"
            Set Target = OraGrantValue(Obj, "Object", Before)
            Set Privilege = OraGrantValue(Obj, "Privilege Type", Before)
            If Not IsObject(Target) Or Not IsObject(Privilege) Then Exit Function
            If Target.AsObject Is Nothing Or Privilege.AsString = "" Then Exit Function
            OraGrantBody = UCase(Privilege.AsString) & " ON " & OraName(Target.AsObject, Options, Context)
        Case Else
            Set Privilege = OraGrantValue(Obj, "Privilege Type", Before)
            If IsObject(Privilege) Then OraGrantBody = UCase(Privilege.AsString)
    End Select
End Function

' A privilege's property as it is, or as it was before the change when
' Before is true and it changed; Empty when it has none.
Function OraGrantValue(Obj, PropName, Before)
    OraGrantValue = Empty
    If Before And Obj.HasOriginalProperty(PropName) Then
        Set OraGrantValue = Obj.OriginalProperty(PropName)
    ElseIf Obj.HasProperty(PropName) Then
        Set OraGrantValue = Obj.Property(PropName)
    End If
End Function

' The user or role a privilege is granted to: the privilege's owner.
Function OraGrantee(Obj, Options, Context)
    OraGrantee = ""
    If Not Obj.Owner Is Nothing Then OraGrantee = OraIdent(Obj.Owner.Name, Options, Context)
End Function

' System, Object and Role Privilege, Create Script: GRANT <privilege> [ON
' <object>] TO <grantee> with its ADMIN, GRANT or HIERARCHY option.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    Text = OraGrantBody(Obj, Options, Context)
    If Text = "" Then Exit Sub
    Text = "GRANT " & Text & " TO " & OraGrantee(Obj, Options, Context)
    Select Case Obj.TypeName
        Case "Object Privilege"
            If UCase(GlobalNamespacePropText(Obj, "State")) = "GRANT WITH GRANT OPTION" Or UCase(GlobalNamespacePropText(Obj, "State")) = "WITH GRANT OPTION" Then Text = Text & " WITH GRANT OPTION"
            If GlobalNamespacePropBool(Obj, "With Hierarchy", False) Then Text = Text & " WITH HIERARCHY OPTION"
        Case Else
            If GlobalNamespacePropBool(Obj, "With Admin", False) Then Text = Text & " WITH ADMIN OPTION"
    End Select
    Document.Write Text & Delim(Options)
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

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function

' What a grant gives: the privilege and ON <object> (object privileges) or
' the role (role privileges); "" when there is nothing to grant.
Function OraGrantBody(Obj, Options, Context)
    Dim Target
    OraGrantBody = ""
    Select Case Obj.TypeName
        Case "Role Privilege"
            Set Target = OraRef(Obj, "Role")
            If Not Target Is Nothing Then OraGrantBody = OraIdent(Target.Name, Options, Context)
        Case "Object Privilege"
            Set Target = OraRef(Obj, "Object")
            If Target Is Nothing Or GlobalNamespacePropText(Obj, "Privilege Type") = "" Then Exit Function
            OraGrantBody = UCase(Obj.Property("Privilege Type").AsString) & " ON " & OraName(Target, Options, Context)
        Case Else
            OraGrantBody = UCase(GlobalNamespacePropText(Obj, "Privilege Type"))
    End Select
End Function

' The user or role a privilege is granted to: the privilege's owner.
Function OraGrantee(Obj, Options, Context)
    OraGrantee = ""
    If Not Obj.Owner Is Nothing Then OraGrantee = OraIdent(Obj.Owner.Name, Options, Context)
End Function

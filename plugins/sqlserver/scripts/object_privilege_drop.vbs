' Object Privilege, Drop Script: REVOKE <privilege> ON <object> FROM <grantee>.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Target
    If Obj.Owner Is Nothing Then Exit Sub
    Target = SqsPrivilegeTarget(Obj, Options, Context)
    If Target = "" Or SqsPrivilegeName(Obj) = "" Then Exit Sub
    Document.Write "REVOKE " & SqsPrivilegeName(Obj) & " ON " & Target & " FROM " & SqsIdent(Obj.Owner.Name, Options, Context) & Delim(Options)
End Sub
' The object of the privilege as GRANT names it.
Function SqsPrivilegeTarget(Privilege, Options, Context)
    Dim Target, Prefix
    SqsPrivilegeTarget = ""
    Set Target = SqsRef(Privilege, "Object")
    If Target Is Nothing Then Exit Function
    Select Case Target.TypeName
        Case "Schema"
            Prefix = "SCHEMA::"
        Case "Assembly"
            Prefix = "ASSEMBLY::"
        Case "User"
            Prefix = "USER::"
        Case "Role"
            Prefix = "ROLE::"
        Case "Type"
            Prefix = "TYPE::"
        Case Else
            Prefix = ""
    End Select
    If Target.TypeName = "Column" And Not Target.Owner Is Nothing Then
        SqsPrivilegeTarget = SqsName(Target.Owner, Options, Context) & "(" & SqsIdent(Target.Name, Options, Context) & ")"
    ElseIf Prefix = "SCHEMA::" Or Prefix = "USER::" Or Prefix = "ROLE::" Or Prefix = "ASSEMBLY::" Then
        SqsPrivilegeTarget = Prefix & SqsIdent(Target.Name, Options, Context)
    Else
        SqsPrivilegeTarget = Prefix & SqsName(Target, Options, Context)
    End If
End Function

' The name as an identifier: between the family's quotes (brackets when the
' options say so, else double quotes), the closing quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function SqsIdent(Name, Options, Context)
    Dim Quote
    Quote = GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or IsReservedWord(Name)
    If InStr(Name, "]") > 0 Or InStr(Name, """") > 0 Or InStr(Name, "[") > 0 Then Quote = True
    If Not Quote Then
        SqsIdent = Name
    ElseIf GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
        SqsIdent = "[" & Replace(Name, "]", "]]") & "]"
    Else
        SqsIdent = """" & Replace(Name, """", """""") & """"
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function SqsName(Obj, Options, Context)
    Dim Schema
    SqsName = SqsIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then SqsName = SqsIdent(Schema, Options, Context) & "." & SqsName
End Function

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function

' The keyword of a privilege: its text, or the keyword its code stands for.
Function SqsPrivilegeName(Privilege)
    Dim Code
    SqsPrivilegeName = UCase(GlobalNamespacePropText(Privilege, "Privilege Type"))
    If Not IsNumeric(SqsPrivilegeName) Or SqsPrivilegeName = "" Then Exit Function
    Code = CInt(SqsPrivilegeName)
    Select Case Code
        Case 2
            SqsPrivilegeName = "ALTER"
        Case 3
            SqsPrivilegeName = "DELETE"
        Case 5
            SqsPrivilegeName = "INSERT"
        Case 6
            SqsPrivilegeName = "REFERENCES"
        Case 7
            SqsPrivilegeName = "SELECT"
        Case 8
            SqsPrivilegeName = "UPDATE"
        Case 13
            SqsPrivilegeName = "EXECUTE"
        Case 15
            SqsPrivilegeName = "CONTROL"
        Case 17
            SqsPrivilegeName = "TAKE OWNERSHIP"
        Case 18
            SqsPrivilegeName = "VIEW CHANGE TRACKING"
        Case 19
            SqsPrivilegeName = "VIEW DEFINITION"
        Case 20
            SqsPrivilegeName = "CREATE SEQUENCE"
        Case 21
            SqsPrivilegeName = "IMPERSONATE"
        Case Else
            SqsPrivilegeName = ""
    End Select
End Function

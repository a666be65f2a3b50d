' System Privilege, Alter Script: the grant option given (the privilege
' granted again with it) or taken back.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If Not SqsChanged(Obj, "With Admin") Or Obj.Owner Is Nothing Then Exit Sub
    If GlobalNamespacePropBool(Obj, "With Admin", False) Then
        Document.Write Obj.CreateStatement
    Else
        Document.Write "REVOKE GRANT OPTION FOR " & SqsPrivilegeName(Obj) & " FROM " & SqsIdent(Obj.Owner.Name, Options, Context) & " CASCADE" & Delim(Options)
    End If
End Sub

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

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function SqsChanged(Obj, PropName)
    Dim Props, Prop
    SqsChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            SqsChanged = True
            Exit Function
        End If
    Next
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

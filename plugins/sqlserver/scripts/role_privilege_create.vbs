' Role Privilege, Create Script: the grantee made a member of the role: by
' sp_addrolemember (role first, then member) on the older versions, by ALTER
' ROLE ... ADD MEMBER on the later ones.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Role, Grantee
    Set Role = SqsRef(Obj, "Role")
    If Role Is Nothing Or Obj.Owner Is Nothing Then Exit Sub
    If Not GlobalNamespacePropBool(Role, "Generate", True) Then Exit Sub
    Grantee = Obj.Owner.Name
    If SqsOlderVersion(Obj) Then
        Document.Write "EXEC sp_addrolemember " & SqsLiteral(Role.Name) & ", " & SqsLiteral(Grantee) & Delim(Options)
    Else
        Document.Write "ALTER ROLE " & SqsIdent(Role.Name, Options, Context) & " ADD MEMBER " & SqsIdent(Grantee, Options, Context) & Delim(Options)
    End If
End Sub

' Whether the database is one of the versions without ALTER ROLE ... MEMBER.
Function SqsOlderVersion(Obj)
    Select Case SqsDatabase(Obj)
        Case "SQL Server Compact 3.5", "SQL Server 2000", "SQL Server 2005", "SQL Server 2008"
            SqsOlderVersion = True
        Case Else
            SqsOlderVersion = False
    End Select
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

' A Unicode string literal that ends where the text ends (SqlLiteral).
Function SqsLiteral(Text)
    SqsLiteral = "N" & SqlLiteral(Text)
End Function

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function

' The model's database, by its name ("SQL Server 2019", "SQL Server Azure").
Function SqsDatabase(Obj)
    SqsDatabase = GlobalNamespaceCurrentDatabaseName(Obj)
End Function

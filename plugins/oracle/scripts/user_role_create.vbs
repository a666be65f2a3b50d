' User and Role, Create Script: CREATE USER or CREATE ROLE with how it is
' identified, a user's tablespaces and profile; then the grants of its
' privileges and a user's default roles.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Name, Kind, Item, Defaults, Privilege
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Kind = UCase(Obj.TypeName)
    Name = OraIdent(Obj.Name, Options, Context)
    Text = OraHeader("CREATE " & Kind, Obj.Name, Options) & "CREATE " & Kind & " " & Name
    Text = OraClause(Text, OraIdentification(Obj))
    If Kind = "USER" Then
        If Not OraRef(Obj, "Default Tablespace") Is Nothing Then Text = OraClause(Text, "DEFAULT TABLESPACE " & OraIdent(Obj.Property("Default Tablespace").AsObject.Name, Options, Context))
        If Not OraRef(Obj, "Temporary Tablespace") Is Nothing Then Text = OraClause(Text, "TEMPORARY TABLESPACE " & OraIdent(Obj.Property("Temporary Tablespace").AsObject.Name, Options, Context))
        If Not OraRef(Obj, "Profile") Is Nothing Then Text = OraClause(Text, "PROFILE " & OraIdent(Obj.Property("Profile").AsObject.Name, Options, Context))
    End If
    Document.Write Text & Delim(Options)
    If GlobalNamespacePropBool(Obj, "All Privileges", False) Then Document.Write "GRANT ALL PRIVILEGES TO " & Name & Delim(Options)
    For Each Item In Array("System Privilege", "Role Privilege", "Object Privilege")
        For Each Privilege In Obj.Children(Item)
            If Not GlobalNamespacePropBool(Privilege, "Is In All Privileges", False) Then Document.Write Privilege.CreateStatement
        Next
    Next
    If Kind <> "USER" Then Exit Sub
    Defaults = ""
    For Each Item In Obj.Children("Role Privilege")
        If GlobalNamespacePropBool(Item, "As Default", False) And Not OraRef(Item, "Role") Is Nothing Then
            If Defaults <> "" Then Defaults = Defaults & ", "
            Defaults = Defaults & OraIdent(Item.Property("Role").AsObject.Name, Options, Context)
        End If
    Next
    If Defaults <> "" Then Document.Write "ALTER USER " & Name & " DEFAULT ROLE " & Defaults & Delim(Options)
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

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function OraLiteral(Text)
    OraLiteral = SqlLiteral(Text)
End Function

' The three header lines when the options ask for headers.
Function OraHeader(Label, Name, Options)
    OraHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        OraHeader = "---" & vbCrLf & "--- " & Label & ": " & CommentText(Name) & vbCrLf & "---" & vbCrLf
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function

' Text and one more clause on a line of its own after a tab; an empty clause
' adds nothing.
Function OraClause(Text, Clause)
    OraClause = Text
    If Clause <> "" Then OraClause = Text & vbCrLf & vbTab & Clause
End Function

' A password as IDENTIFIED BY takes it: in double quotes. A double quote
' cannot stand in a quoted password, so one is left out rather than let it
' end the password early.
Function OraPassword(Password)
    OraPassword = """" & Replace(Password, """", "") & """"
End Function

' How a user or role is identified: IDENTIFIED BY its password, EXTERNALLY,
' GLOBALLY or USING; "" when the model says nothing.
Function OraIdentification(Obj)
    Dim Kind
    OraIdentification = ""
    Kind = UCase(GlobalNamespacePropText(Obj, "Authorization Type"))
    If InStr(Kind, "EXTERNAL") > 0 Then
        OraIdentification = "IDENTIFIED EXTERNALLY"
        If GlobalNamespacePropText(Obj, "External Certificate") <> "" Then OraIdentification = OraIdentification & " AS " & OraLiteral(Obj.Property("External Certificate").AsString)
    ElseIf InStr(Kind, "GLOBAL") > 0 Then
        OraIdentification = "IDENTIFIED GLOBALLY"
        If GlobalNamespacePropText(Obj, "Global Directory") <> "" Then OraIdentification = OraIdentification & " AS " & OraLiteral(Obj.Property("Global Directory").AsString)
    ElseIf InStr(Kind, "USING") > 0 Then
        OraIdentification = "IDENTIFIED USING " & GlobalNamespacePropText(Obj, "Auth String")
    ElseIf GlobalNamespacePropText(Obj, "Password") <> "" Then
        OraIdentification = "IDENTIFIED BY " & OraPassword(Obj.Property("Password").AsString)
    End If
End Function

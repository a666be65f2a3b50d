' User and Role, Alter Script: ALTER USER or ALTER ROLE with the
' identification, tablespaces or profile that changed.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Clauses, Kind
    Kind = UCase(Obj.TypeName)
    Clauses = ""
    If OraChanged(Obj, "Authorization Type") Or OraChanged(Obj, "Password") Or OraChanged(Obj, "External Certificate") Or OraChanged(Obj, "Global Directory") Then
        Text = OraIdentification(Obj)
        If Text = "" And Kind = "ROLE" Then Text = "NOT IDENTIFIED"
        Clauses = OraClause(Clauses, Text)
    End If
    If Kind = "USER" Then
        If OraChanged(Obj, "Default Tablespace") And Not OraRef(Obj, "Default Tablespace") Is Nothing Then Clauses = OraClause(Clauses, "DEFAULT TABLESPACE " & OraIdent(Obj.Property("Default Tablespace").AsObject.Name, Options, Context))
        If OraChanged(Obj, "Temporary Tablespace") And Not OraRef(Obj, "Temporary Tablespace") Is Nothing Then Clauses = OraClause(Clauses, "TEMPORARY TABLESPACE " & OraIdent(Obj.Property("Temporary Tablespace").AsObject.Name, Options, Context))
        If OraChanged(Obj, "Profile") Then
            If OraRef(Obj, "Profile") Is Nothing Then
                Clauses = OraClause(Clauses, "PROFILE DEFAULT")
            Else
                Clauses = OraClause(Clauses, "PROFILE " & OraIdent(Obj.Property("Profile").AsObject.Name, Options, Context))
            End If
        End If
    End If
    If OraChanged(Obj, "Name") Then Document.Write OraNotAltered(LCase(Kind) & " " & OriginalObjectName(Obj) & " cannot be renamed in place; rename it by hand to " & Obj.Name)
    If Clauses = "" Then Exit Sub
    Document.Write "ALTER " & Kind & " " & OraIdent(OriginalObjectName(Obj), Options, Context) & Clauses & Delim(Options)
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

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function OraChanged(Obj, PropName)
    Dim Props, Prop
    OraChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            OraChanged = True
            Exit Function
        End If
    Next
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

' A comment line that names a change the script does not carry out, for the
' run to report.
Function OraNotAltered(Reason)
    OraNotAltered = "-- NOT ALTERED: " & CommentText(Reason) & vbCrLf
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

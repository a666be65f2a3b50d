' Object Privilege, Drop Script: REVOKE the privilege on its object from its
' user.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Target
    Set Target = MyRef(Obj, "Object")
    If Target Is Nothing Or Obj.Owner Is Nothing Then Exit Sub
    If MyPrivilegeKeyword(Obj) = "" Then Exit Sub
    Document.Write "REVOKE " & MyPrivilegeKeyword(Obj) & MyPrivilegeTarget(Target, Options, Context) & " FROM " & MyAccount(Obj.Owner) & Delim(Options)
End Sub

' " ON " and the object of a privilege as GRANT names it: a column's name in
' parentheses before it and its table as the object, *.* for the model,
' <database>.* for a database, TABLE, FUNCTION or PROCEDURE and the name for
' such objects, else the name.
Function MyPrivilegeTarget(Target, Options, Context)
    Dim Kind
    Kind = Target.TypeName
    If Kind = "Column" Then
        MyPrivilegeTarget = " (" & MyIdent(Target.Name, Options, Context) & ") ON TABLE " & MyName(Target.Owner, Options, Context)
    ElseIf Kind = "Model" Then
        MyPrivilegeTarget = " ON *.*"
    ElseIf Kind = "Database" Or Kind = "Schema" Then
        MyPrivilegeTarget = " ON " & MyIdent(Target.Name, Options, Context) & ".*"
    ElseIf Kind = "Table" Or Kind = "Function" Or Kind = "Procedure" Then
        MyPrivilegeTarget = " ON " & UCase(Kind) & " " & MyName(Target, Options, Context)
    Else
        MyPrivilegeTarget = " ON " & MyName(Target, Options, Context)
    End If
End Function

' The account form of a user: its name and host as string literals, the host
' as the user reads it (the "localhost" its hooks supply for a user left on
' the default, which HasProperty does not count).
Function MyAccount(User)
    MyAccount = MyLiteral(User.Name) & "@" & MyLiteral(GlobalNamespaceReadText(User, "Host"))
End Function

' The keyword of a privilege's kind.
Function MyPrivilegeKeyword(Privilege)
    Dim Kind, Words
    Kind = GlobalNamespacePropText(Privilege, "Privilege Type")
    MyPrivilegeKeyword = Kind
    If Not IsNumeric(Kind) Then Exit Function
    Words = Array("", "ALL PRIVILEGES", "ALTER", "DELETE", "INDEX", "INSERT", "REFERENCES", "SELECT", "UPDATE", "UNDER", "ON COMMIT REFRESH", "QUERY REWRITE", "DEBUG", "EXECUTE", "MERGE", "CONTROL", "RECEIVE", "TAKE OWNERSHIP", "VIEW CHANGE TRACKING", "VIEW DEFINITION", "CREATE SEQUENCE", "IMPERSONATE", "FLASHBACK", "TRIGGER", "TRUNCATE", "USAGE", "CREATE", "CONNECT", "TEMPORARY", "READ", "WRITE", "DEQUEUE", "MERGE VIEW", "ALTER ROUTINE", "CREATE ROUTINE", "CREATE TABLESPACE", "CREATE TEMPORARY TABLES", "CREATE USER", "CREATE VIEW", "DROP", "EVENT", "FILE", "LOCK TABLES", "PROCESS", "PROXY", "RELOAD", "REPLICATION CLIENT", "REPLICATION SLAVE", "SHOW DATABASES", "SHOW VIEW", "SHUTDOWN", "SUPER")
    MyPrivilegeKeyword = ""
    If CLng(Kind) >= 1 And CLng(Kind) <= UBound(Words) Then MyPrivilegeKeyword = Words(CLng(Kind))
End Function

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' The object's name, after its database when it has one and schema names are
' generated.
Function MyName(Obj, Options, Context)
    Dim Schema
    MyName = MyIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then MyName = MyIdent(Schema, Options, Context) & "." & MyName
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

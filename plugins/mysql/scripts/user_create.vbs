' User, Create Script: CREATE USER in the account form with its
' authentication, the account's SSL requirement and limits, then its
' object privileges (ALL PRIVILEGES where the user holds every privilege of
' an object) and its proxy grants. The password is written only here, into
' the script asked for.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Account, Auth, Text, Clauses, Privilege, Target, Granted, Other, WithGrant, Key
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Account = MyAccount(Obj)
    Text = MyHeader("--", "CREATE USER", Obj.Name, Options) & "CREATE USER " & Account
    Auth = GlobalNamespacePropText(Obj, "Authorization Type")
    If Auth = "Password" And GlobalNamespacePropText(Obj, "Authorization Password") <> "" Then
        Text = Text & vbCrLf & vbTab & "IDENTIFIED BY " & MyLiteral(Obj.Property("Authorization Password").AsString)
    ElseIf Auth = "Plugin" And GlobalNamespacePropText(Obj, "Auth Plugin") <> "" Then
        Text = Text & vbCrLf & vbTab & "IDENTIFIED WITH " & Obj.Property("Auth Plugin").AsString
        If GlobalNamespacePropText(Obj, "Auth String") <> "" Then Text = Text & " AS " & MyLiteral(Obj.Property("Auth String").AsString)
    End If
    Text = Text & Delim(Options)
    ' The SSL requirement and the limits belong to the account: ALTER USER
    ' sets them on every server of the family (GRANT no longer takes them).
    Clauses = MySslClause(Obj)
    If MyLimits(Obj) <> "" Then Clauses = Clauses & vbCrLf & vbTab & "WITH" & MyLimits(Obj)
    If Clauses <> "" Then Text = Text & "ALTER USER " & Account & Clauses & Delim(Options)
    If GlobalNamespacePropBool(Obj, "With Grant Option", False) Then Text = Text & "GRANT USAGE ON *.* TO " & Account & vbCrLf & vbTab & "WITH GRANT OPTION" & Delim(Options)
    Document.Write Text
    Granted = ","
    For Each Privilege In Obj.Children("Object Privilege")
        Set Target = MyRef(Privilege, "Object")
        If Not Target Is Nothing Then
            If GlobalNamespacePropBool(Target, "Generate", True) Then
                Key = "," & Target.Id & ","
                If GlobalNamespacePropBool(Privilege, "Is In All Privileges", False) Then
                    If InStr(Granted, Key) = 0 Then
                        Granted = Granted & Target.Id & ","
                        WithGrant = False
                        For Each Other In Obj.Children("Object Privilege")
                            If Not MyRef(Other, "Object") Is Nothing Then
                                If MyRef(Other, "Object").Id = Target.Id And GlobalNamespacePropText(Other, "State") = "Grant w/Grant" Then WithGrant = True
                            End If
                        Next
                        Text = "GRANT ALL PRIVILEGES" & MyPrivilegeTarget(Target, Options, Context) & " TO " & Account
                        If WithGrant Then Text = Text & " WITH GRANT OPTION"
                        Document.Write Text & Delim(Options)
                    End If
                Else
                    Document.Write Privilege.CreateStatement
                End If
            End If
        End If
    Next
    For Each Privilege In Obj.Children("Role Privilege")
        Document.Write Privilege.CreateStatement
    Next
End Sub

' REQUIRE NONE, or REQUIRE and the account's SSL demands, on a line of
' its own; "" without any.
Function MySslClause(User)
    Dim Parts
    MySslClause = ""
    If GlobalNamespacePropBool(User, "Require None", False) Then
        MySslClause = vbCrLf & vbTab & "REQUIRE NONE"
        Exit Function
    End If
    ' A cipher, an issuer or a subject asks for a certificate over SSL, and
    ' X509 asks for SSL: the servers take SSL or X509 only alone.
    Parts = ""
    If GlobalNamespacePropText(User, "Require Cipher") <> "" Then Parts = MyJoin(Parts, "CIPHER " & MyLiteral(User.Property("Require Cipher").AsString))
    If GlobalNamespacePropText(User, "Require Issuer") <> "" Then Parts = MyJoin(Parts, "ISSUER " & MyLiteral(User.Property("Require Issuer").AsString))
    If GlobalNamespacePropText(User, "Require Subject") <> "" Then Parts = MyJoin(Parts, "SUBJECT " & MyLiteral(User.Property("Require Subject").AsString))
    If Parts = "" And GlobalNamespacePropBool(User, "Require X509", False) Then Parts = "X509"
    If Parts = "" And GlobalNamespacePropBool(User, "Require SSL", False) Then Parts = "SSL"
    If Parts <> "" Then MySslClause = vbCrLf & vbTab & "REQUIRE " & Parts
End Function

Function MyJoin(Parts, Part)
    If Parts = "" Then
        MyJoin = Part
    Else
        MyJoin = Parts & " AND " & Part
    End If
End Function

' The account's limits, each after a blank; "" without any.
Function MyLimits(User)
    Dim Pair
    MyLimits = ""
    For Each Pair In Array("Max Queries Per Hour|MAX_QUERIES_PER_HOUR", "Max Updates Per Hour|MAX_UPDATES_PER_HOUR", "Max Connections Per Hour|MAX_CONNECTIONS_PER_HOUR", "Max User Connections|MAX_USER_CONNECTIONS")
        If GlobalNamespacePropText(User, Split(Pair, "|")(0)) <> "" Then MyLimits = MyLimits & " " & Split(Pair, "|")(1) & " " & User.Property(Split(Pair, "|")(0)).AsString
    Next
End Function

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

' Three header lines when headers are generated.
Function MyHeader(Dashes, Label, Name, Options)
    MyHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        MyHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

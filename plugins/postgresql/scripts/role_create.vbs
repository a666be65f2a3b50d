' Role, Create Script: CREATE ROLE with its attributes, then its grants:
' all privileges on an object at once where the role holds every privilege
' the object has, else each privilege; then the roles it is a member of.
' The server takes ENCRYPTED only before PASSWORD, and no longer takes
' UNENCRYPTED at all: it keeps every password hashed, so an unencrypted
' password is written as a plain PASSWORD with a note.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Kind, Text, Privilege, Other, Target, Granted, WithGrant, Member
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Name = PgIdent(Obj.Name, Options, Context)
    Kind = UCase(Obj.TypeName)
    If GlobalNamespaceOption(Options, "Generate Headers") Then Document.Write "---" & vbCrLf & "--- CREATE " & Kind & ": " & CommentText(Obj.Name) & vbCrLf & "---" & vbCrLf
    Text = "CREATE " & Kind & " " & Name
    Text = Text & PgRoleFlag(Obj, "Superuser", "SUPERUSER")
    Text = Text & PgRoleFlag(Obj, "Create DB", "CREATEDB")
    Text = Text & PgRoleFlag(Obj, "Create Role", "CREATEROLE")
    Text = Text & PgRoleFlag(Obj, "Inherit", "INHERIT")
    Text = Text & PgRoleFlag(Obj, "Can Login", "LOGIN")
    If GlobalNamespacePropText(Obj, "Connection Limit") <> "" Then Text = Text & vbCrLf & vbTab & "CONNECTION LIMIT " & Obj.Property("Connection Limit").AsString
    If GlobalNamespacePropText(Obj, "Password") <> "" Then
        If Not Obj.HasProperty("Encrypted") Then
            Text = Text & vbCrLf & vbTab & "PASSWORD " & PgLiteral(Obj.Property("Password").AsString)
        ElseIf Obj.Property("Encrypted").AsBoolean Then
            Text = Text & vbCrLf & vbTab & "ENCRYPTED PASSWORD " & PgLiteral(Obj.Property("Password").AsString)
        Else
            Text = Text & vbCrLf & vbTab & "-- WARNING: the server keeps the password of " & CommentText(Obj.Name) & " hashed, not unencrypted" & vbCrLf & vbTab & "PASSWORD " & PgLiteral(Obj.Property("Password").AsString)
        End If
    End If
    If GlobalNamespacePropText(Obj, "Valid Until") <> "" Then Text = Text & vbCrLf & vbTab & "VALID UNTIL " & PgLiteral(Obj.Property("Valid Until").AsString)
    Document.Write Text & Delim(Options)
    Granted = "|"
    For Each Privilege In Obj.Children("Object Privilege")
        Set Target = PgRef(Privilege, "Object")
        If Not Target Is Nothing Then
            If GlobalNamespacePropBool(Target, "Generate", True) Then
                If PgReadBool(Privilege, "Is In All Privileges", False) Then
                    If InStr(Granted, "|" & Target.Id & "|") = 0 Then
                        Granted = Granted & Target.Id & "|"
                        WithGrant = True
                        For Each Other In Obj.Children("Object Privilege")
                            If Not PgRef(Other, "Object") Is Nothing Then
                                If PgRef(Other, "Object").Equals(Target) And GlobalNamespacePropText(Other, "State") <> "Grant w/Grant" Then WithGrant = False
                            End If
                        Next
                        Text = "GRANT ALL PRIVILEGES" & PgPrivilegeTarget(Target, Options, Context) & " TO " & Name
                        If WithGrant Then Text = Text & " WITH GRANT OPTION"
                        Document.Write Text & Delim(Options)
                    End If
                Else
                    Document.Write Privilege.CreateStatement
                End If
            End If
        End If
    Next
    For Each Member In Obj.Children("Role Privilege")
        Document.Write Member.CreateStatement & vbCrLf
    Next
End Sub

' A role attribute on a new line: the keyword, after "NO" when the property
' is false; "" when the role does not set it.
Function PgRoleFlag(Obj, PropName, Keyword)
    PgRoleFlag = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    PgRoleFlag = vbCrLf & vbTab
    If Not Obj.Property(PropName).AsBoolean Then PgRoleFlag = PgRoleFlag & "NO"
    PgRoleFlag = PgRoleFlag & Keyword
End Function

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function PgIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        PgIdent = """" & Replace(Name, """", """""") & """"
    Else
        PgIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function PgName(Obj, Options, Context)
    Dim Schema
    PgName = PgIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then PgName = PgIdent(Schema, Options, Context) & "." & PgName
End Function

' The object a reference property names; Nothing when it names none.
Function PgRef(Obj, PropName)
    Set PgRef = Nothing
    If Obj.HasProperty(PropName) Then Set PgRef = Obj.Property(PropName).AsObject
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function PgLiteral(Text)
    PgLiteral = SqlLiteral(Text)
End Function

' What a privilege is on: " (<column>) ON <table>" for a column, else " ON ",
' the class word of the object's kind and its name (a function with its
' parameter types, so that the name names one function).
Function PgPrivilegeTarget(Target, Options, Context)
    Dim Kind
    Kind = Target.TypeName
    If Kind = "Column" Or Kind = "View Column" Then
        PgPrivilegeTarget = " (" & PgIdent(Target.Name, Options, Context) & ") ON " & PgName(Target.Owner, Options, Context)
        Exit Function
    End If
    Select Case Kind
        Case "PGSQL Sequence"
            PgPrivilegeTarget = " ON SEQUENCE " & PgName(Target, Options, Context)
        Case "Model"
            PgPrivilegeTarget = " ON DATABASE " & PgIdent(Target.Name, Options, Context)
        Case "Function"
            PgPrivilegeTarget = " ON FUNCTION " & PgName(Target, Options, Context) & "(" & PgSignature(Target, False, Options, Context) & ")"
        Case "Language", "Schema", "Tablespace"
            PgPrivilegeTarget = " ON " & UCase(Kind) & " " & PgIdent(Target.Name, Options, Context)
        Case Else
            PgPrivilegeTarget = " ON " & PgName(Target, Options, Context)
    End Select
End Function

' The Boolean the object reads for the property, also one its hooks supply
' without storing it; Otherwise when there is none.
Function PgReadBool(Obj, PropName, Otherwise)
    Dim Value
    PgReadBool = Otherwise
    Set Value = Obj.Property(PropName)
    If Not Value Is Nothing Then PgReadBool = Value.AsBoolean
End Function

' The parameters that tell the function from others of its name, as its
' create script writes them: each one's mode, when it has one, and its
' datatype (a type of the model by its name, in its schema as the options
' say). With Original, the parameters as they were before the change.
Function PgSignature(Func, Original, Options, Context)
    Dim Param, Text, Value
    PgSignature = ""
    For Each Param In Func.Children("Param")
        Text = ""
        If Original And Param.HasOriginalProperty("Mode") Then
            Text = Param.OriginalProperty("Mode").AsString
        Else
            Text = GlobalNamespacePropText(Param, "Mode")
        End If
        If Text <> "" Then Text = Text & " "
        Set Value = Nothing
        If Original And Param.HasOriginalProperty("Datatype") Then
            Set Value = Param.OriginalProperty("Datatype")
        ElseIf Param.HasProperty("Datatype") Then
            Set Value = Param.Property("Datatype")
        End If
        If Not Value Is Nothing Then Text = Text & PgSignatureType(Value, Options, Context)
        If PgSignature <> "" Then PgSignature = PgSignature & ", "
        PgSignature = PgSignature & Text
    Next
End Function

' A parameter's datatype: the text of a built-in type, the name of a
' composite, enum or external type of the model.
Function PgSignatureType(Value, Options, Context)
    Dim TypeObj, BuiltIn, Kind, Schema
    PgSignatureType = Value.AsString
    Set TypeObj = Value.AsObject
    If TypeObj Is Nothing Then Exit Function
    Set BuiltIn = TypeObj.Property("Built In")
    If Not BuiltIn Is Nothing Then
        If BuiltIn.AsBoolean Then Exit Function
    End If
    Kind = GlobalNamespacePropText(TypeObj, "Type")
    If Kind = "" Or Kind = "Scaler" Or Kind = "Alias" Then Exit Function
    PgSignatureType = PgIdent(TypeObj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(TypeObj, "Schema")
    If Schema <> "" Then PgSignatureType = PgIdent(Schema, Options, Context) & "." & PgSignatureType
End Function

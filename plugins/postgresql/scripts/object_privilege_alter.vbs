' Object Privilege, Alter Script: a grant that gains the grant option is
' granted again with it; one that loses it has the option revoked.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Target, Former
    If Not PgChanged(Obj, "State") Then Exit Sub
    If GlobalNamespacePropText(Obj, "State") = "Grant w/Grant" Then
        Document.Write Obj.CreateStatement
        Exit Sub
    End If
    Former = ""
    If Obj.HasOriginalProperty("State") Then Former = Obj.OriginalProperty("State").AsString
    If Former <> "Grant w/Grant" Then Exit Sub
    Set Target = PgRef(Obj, "Object")
    If Target Is Nothing Or Obj.Owner Is Nothing Then Exit Sub
    Document.Write "REVOKE GRANT OPTION FOR " & PgPrivilegeKind(Obj) & PgPrivilegeTarget(Target, Options, Context) & " FROM " & PgIdent(Obj.Owner.Name, Options, Context) & " CASCADE" & Delim(Options)
End Sub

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

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function PgChanged(Obj, PropName)
    Dim Props, Prop
    PgChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    If Props Is Nothing Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            PgChanged = True
            Exit Function
        End If
    Next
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

' The privilege's keyword: the text its "Privilege Type" reads as, or, where
' the model gives only the kind's number, the keyword of that row of the
' privilege table (the rows PostgreSQL has); "" for none.
Function PgPrivilegeKind(Privilege)
    PgPrivilegeKind = GlobalNamespacePropText(Privilege, "Privilege Type")
    If Not IsNumeric(PgPrivilegeKind) Then Exit Function
    Select Case CLng(PgPrivilegeKind)
        Case 1
            PgPrivilegeKind = "ALL PRIVILEGES"
        Case 3
            PgPrivilegeKind = "DELETE"
        Case 5
            PgPrivilegeKind = "INSERT"
        Case 6
            PgPrivilegeKind = "REFERENCES"
        Case 7
            PgPrivilegeKind = "SELECT"
        Case 8
            PgPrivilegeKind = "UPDATE"
        Case 13
            PgPrivilegeKind = "EXECUTE"
        Case 23
            PgPrivilegeKind = "TRIGGER"
        Case 24
            PgPrivilegeKind = "TRUNCATE"
        Case 25
            PgPrivilegeKind = "USAGE"
        Case 26
            PgPrivilegeKind = "CREATE"
        Case 27
            PgPrivilegeKind = "CONNECT"
        Case 28
            PgPrivilegeKind = "TEMPORARY"
        Case Else
            PgPrivilegeKind = ""
    End Select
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

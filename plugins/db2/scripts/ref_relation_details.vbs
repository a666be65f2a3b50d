' REF Relation, Details Script: [CONSTRAINT <name> ]REFERENCES <scope table>
' with its delete rule and the constraint's state, the references clause of
' a scoped REF column.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Parent, Text
    Set Parent = Db2Ref(Obj, "Parent Table")
    If Parent Is Nothing Then Exit Sub
    Text = ""
    If GlobalNamespacePropBool(Obj, "Generate Name", False) Then Text = "CONSTRAINT " & Db2Ident(Obj.Name, Options, Context) & " "
    Text = Text & "REFERENCES " & Db2Name(Parent, Options, Context)
    Select Case UCase(GlobalNamespacePropText(Obj, "Delete Rule"))
        Case "CASCADE"
            Text = Text & " ON DELETE CASCADE"
        Case "SET NULL"
            Text = Text & " ON DELETE SET NULL"
    End Select
    Document.Write Text & Db2ConstraintState(Obj)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function Db2Name(Obj, Options, Context)
    Dim Schema
    Db2Name = Db2Ident(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then Db2Name = Db2Ident(Schema, Options, Context) & "." & Db2Name
End Function

' The object a reference property names; Nothing when it names none.
Function Db2Ref(Obj, PropName)
    Set Db2Ref = Nothing
    If Obj.HasProperty(PropName) Then Set Db2Ref = Obj.Property(PropName).AsObject
End Function

' The state of a referential constraint: [ NOT] ENFORCED and ENABLE or
' DISABLE QUERY OPTIMIZATION, each when the constraint says.
Function Db2ConstraintState(Constraint)
    Db2ConstraintState = ""
    If Constraint.HasProperty("Enabled") Then
        If Not Constraint.Property("Enabled").AsBoolean Then Db2ConstraintState = " NOT"
        Db2ConstraintState = Db2ConstraintState & " ENFORCED"
    End If
    Db2ConstraintState = Db2ConstraintState & GlobalNamespaceStateWord(Constraint, "Enable Query Optimization", " ENABLE QUERY OPTIMIZATION", " DISABLE QUERY OPTIMIZATION")
End Function

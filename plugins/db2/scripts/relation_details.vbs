' Relation and View Relation, Details Script: [CONSTRAINT <name>] FOREIGN
' KEY (<columns>) REFERENCES <parent> (<columns>) with its rules and state.
' Nothing unless the relation, its parent table and key are generated and
' one of its members pairs two generated columns.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim ParentTable, ParentKey, Member, Child, Parent, ChildColumns, ParentColumns, Text, Rule
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set ParentTable = Db2Ref(Obj, "Parent Table")
    Set ParentKey = Db2Ref(Obj, "Parent Key")
    If ParentTable Is Nothing Or ParentKey Is Nothing Then Exit Sub
    If Not GlobalNamespacePropBool(ParentTable, "Generate", True) Then Exit Sub
    If Not GlobalNamespacePropBool(ParentKey, "Generate", True) Then Exit Sub
    ChildColumns = ""
    ParentColumns = ""
    For Each Member In Obj.Children("Member")
        Set Child = Db2Ref(Member, "Child Column")
        Set Parent = Db2Ref(Member, "Parent Column")
        If Not Child Is Nothing And Not Parent Is Nothing Then
            If GlobalNamespacePropBool(Child, "Generate", True) And GlobalNamespacePropBool(Parent, "Generate", True) Then
                If ChildColumns <> "" Then
                    ChildColumns = ChildColumns & ", "
                    ParentColumns = ParentColumns & ", "
                End If
                ChildColumns = ChildColumns & Db2Ident(Child.Name, Options, Context)
                ParentColumns = ParentColumns & Db2Ident(Parent.Name, Options, Context)
            End If
        End If
    Next
    If ChildColumns = "" Then Exit Sub
    Text = ""
    If GlobalNamespaceOption(Options, "Generate FK Constraint Name") And GenerateName(Obj) Then Text = "CONSTRAINT " & Db2Ident(Obj.Name, Options, Context) & " "
    Text = Text & "FOREIGN KEY (" & ChildColumns & ")" & vbCrLf & vbTab & vbTab & "REFERENCES " & Db2Name(ParentTable, Options, Context) & " (" & ParentColumns & ")"
    Rule = UCase(GlobalNamespacePropText(Obj, "Delete Rule"))
    If Rule <> "" And Rule <> "SET DEFAULT" Then Text = Text & vbCrLf & vbTab & vbTab & "ON DELETE " & Rule
    Rule = UCase(GlobalNamespacePropText(Obj, "Update Rule"))
    If Rule = "NO ACTION" Or Rule = "RESTRICT" Then Text = Text & vbCrLf & vbTab & vbTab & "ON UPDATE " & Rule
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

' The state of a foreign key or check: [ NOT] ENFORCED and ENABLE or
' DISABLE QUERY OPTIMIZATION, each when the constraint says.
Function Db2ConstraintState(Constraint)
    Db2ConstraintState = ""
    If Constraint.HasProperty("Enabled") Then
        If Not Constraint.Property("Enabled").AsBoolean Then Db2ConstraintState = " NOT"
        Db2ConstraintState = Db2ConstraintState & " ENFORCED"
    End If
    Db2ConstraintState = Db2ConstraintState & GlobalNamespaceStateWord(Constraint, "Enable Query Optimization", " ENABLE QUERY OPTIMIZATION", " DISABLE QUERY OPTIMIZATION")
End Function

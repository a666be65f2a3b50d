' Table and Column Check Constraint, Details Script: [CONSTRAINT <name>]
' CHECK (<condition>) and its state; nothing for a not-null check.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write Db2CheckClause(Obj, Options, Context)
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

' [CONSTRAINT <name> ]CHECK (<condition>)<state> of a check constraint; ""
' for one that is not generated or a not-null check.
Function Db2CheckClause(Check, Options, Context)
    Db2CheckClause = ""
    If Not GlobalNamespacePropBool(Check, "Generate", True) Then Exit Function
    If GlobalNamespacePropText(Check, "Type") = "NotNull" Then Exit Function
    If GenerateName(Check) Then Db2CheckClause = "CONSTRAINT " & Db2Ident(Check.Name, Options, Context) & " "
    Db2CheckClause = Db2CheckClause & "CHECK (" & Check.Evaluate("Search Condition") & ")" & Db2ConstraintState(Check)
End Function

' Check Constraint and Not Null Constraint, Details Script: [CONSTRAINT
' <name> ]CHECK (<condition>) with its state; a column's plain NOT NULL
' constraint as NOT NULL.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Column
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Column = Obj.Owner
    If GlobalNamespacePropText(Obj, "Type") = "NotNull" And OracleConstraintState(Obj) = "" And Not Column Is Nothing Then
        If Column.TypeName = "Column" And Not GlobalNamespacePropBool(Column, "Is Attribute", False) Then
            If GlobalNamespacePropBool(Obj, "Generate Name", False) Then
                Document.Write "CONSTRAINT " & OraIdent(Obj.Name, Options, Context) & " CHECK (" & OraIdent(Column.Name, Options, Context) & " IS NOT NULL)"
            Else
                Document.Write "NOT NULL"
            End If
            Exit Sub
        End If
    End If
    Text = ""
    If GenerateName(Obj) Then Text = "CONSTRAINT " & OraIdent(Obj.Name, Options, Context) & " "
    Document.Write Text & "CHECK (" & Obj.Evaluate("Search Condition") & ")" & OracleConstraintState(Obj)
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

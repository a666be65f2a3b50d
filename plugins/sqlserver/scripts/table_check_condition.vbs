' Table Check Constraint and Table Check Constraint Template, Search
' Condition: the expression's SQL, or the placeholder of a script check.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write SqsExpressionCondition(Obj)
End Sub

' The search condition every kind of check has: the expression's SQL or the
' placeholder of a script check.
Function SqsExpressionCondition(Check)
    Dim Child, Text
    Text = ""
    Select Case GlobalNamespacePropText(Check, "Type")
        Case "Expression"
            For Each Child In Check.Children("Table Based Expression")
                Text = Text & GlobalNamespacePropText(Child, "SQL DDL")
            Next
        Case "Script"
            Text = "Overwrite this script to do something else..."
        Case ""
            Text = GlobalNamespacePropText(Check, "Search Condition")
    End Select
    SqsExpressionCondition = Text
End Function

' Column Check Constraint Template, Search Condition: as a column's check,
' with @column standing for the column the rule is bound to.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    Text = SqsExpressionCondition(Obj)
    If Text = "" Then Text = SqsConditionOn(Obj, "@column")
    Document.Write Text
End Sub

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function

' The search condition of a MinMax or ValidValues check on the named column.
Function SqsConditionOn(Check, ColumnText)
    Dim Kind, Text, List
    Kind = GlobalNamespacePropText(Check, "Type")
    Text = ""
    Select Case Kind
        Case "MinMax"
            If GlobalNamespacePropText(Check, "Min Value") <> "" Then Text = ColumnText & " " & GlobalNamespacePropText(Check, "Min Condition") & " " & Check.Property("Min Value").AsString
            If GlobalNamespacePropText(Check, "Max Value") <> "" Then
                If Text <> "" Then Text = Text & " AND "
                Text = Text & ColumnText & " " & GlobalNamespacePropText(Check, "Max Condition") & " " & Check.Property("Max Value").AsString
            End If
        Case "ValidValues"
            Set List = SqsRef(Check, "Valid Values")
            If Not List Is Nothing Then
                If List.CreateStatement <> "" Then Text = ColumnText & " " & List.CreateStatement
            End If
    End Select
    SqsConditionOn = Text
End Function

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

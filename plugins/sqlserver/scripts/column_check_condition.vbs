' Column Check Constraint, Search Condition: the expression's SQL, the
' placeholder of a script check, or the MinMax and ValidValues conditions on
' the quoted column.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Owner
    Text = SqsExpressionCondition(Obj)
    If Text = "" Then
        Set Owner = Obj.Owner
        If Not Owner Is Nothing Then Text = SqsConditionOn(Obj, SqsIdent(Owner.Name, Options, Context))
    End If
    Document.Write Text
End Sub

' The name as an identifier: between the family's quotes (brackets when the
' options say so, else double quotes), the closing quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function SqsIdent(Name, Options, Context)
    Dim Quote
    Quote = GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or IsReservedWord(Name)
    If InStr(Name, "]") > 0 Or InStr(Name, """") > 0 Or InStr(Name, "[") > 0 Then Quote = True
    If Not Quote Then
        SqsIdent = Name
    ElseIf GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
        SqsIdent = "[" & Replace(Name, "]", "]]") & "]"
    Else
        SqsIdent = """" & Replace(Name, """", """""") & """"
    End If
End Function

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

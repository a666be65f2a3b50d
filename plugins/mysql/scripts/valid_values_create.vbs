' Valid Values List, Create Script: IN (<values>), each value in single
' quotes when the list quotes its values; nothing without generated values.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Values
    Values = MyEnumValues(Obj)
    If Values <> "" Then Document.Write "IN " & Values
End Sub

' (<values>) of the list joined by ", ", each in single quotes when the list
' quotes its values (a comma inside a value stays as it is); "" without
' generated values.
Function MyEnumValues(List)
    Dim Value, Text, Quote
    MyEnumValues = ""
    If List Is Nothing Then Exit Function
    Quote = GlobalNamespacePropBool(List, "Quote Values", False)
    Text = ""
    For Each Value In List.Children("Valid Value")
        If GlobalNamespacePropBool(Value, "Generate", True) Then
            If Text <> "" Then Text = Text & ", "
            If Quote Then
                Text = Text & MyLiteral(Value.Name)
            Else
                Text = Text & Value.Name
            End If
        End If
    Next
    If Text <> "" Then MyEnumValues = "(" & Text & ")"
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function MyLiteral(Text)
    MyLiteral = SqlLiteral(Text)
End Function

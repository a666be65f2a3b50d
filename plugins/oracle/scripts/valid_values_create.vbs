' Valid Values List, Create Script: IN (<values>), each value in single
' quotes (a quote inside doubled) when the list quotes its values.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Value, Text, Quote
    Quote = GlobalNamespacePropBool(Obj, "Quote Values", False)
    Text = ""
    For Each Value In Obj.Children("Valid Value")
        If Text <> "" Then Text = Text & ", "
        If Quote Then
            Text = Text & OraLiteral(Value.Name)
        Else
            Text = Text & Value.Name
        End If
    Next
    If Text <> "" Then Document.Write "IN (" & Text & ")"
End Sub

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function OraLiteral(Text)
    OraLiteral = SqlLiteral(Text)
End Function

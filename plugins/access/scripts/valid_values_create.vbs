' Valid Values List, Create Script: IN (...) with the generated values, each
' a string literal when the list quotes its values; nothing without values.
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
        If GlobalNamespacePropBool(Value, "Generate", True) Then
            If Text <> "" Then Text = Text & ", "
            If Quote Then
                Text = Text & SqlLiteral(Value.Name)
            Else
                Text = Text & Value.Name
            End If
        End If
    Next
    If Text <> "" Then Document.Write "IN (" & Text & ")"
End Sub

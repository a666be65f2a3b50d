' Attribute Check and Attribute Check Template, Search Condition: as an
' entity's check, and for MinMax and ValidValues the condition on the
' attribute's name (names are not quoted in a logical model).
Sub Evaluate_OnLoad()
    Dim Context, Document, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Obj = Context.Object
    Dim Child, Name, Text, List
    Name = ""
    If Not Obj.Owner Is Nothing Then Name = Obj.Owner.Name
    Select Case GlobalNamespacePropText(Obj, "Type")
        Case "Expression"
            For Each Child In Obj.Children("Table Based Expression")
                Document.Write GlobalNamespacePropText(Child, "SQL DDL")
            Next
        Case "Script"
            Document.Write "Overwrite this script to do something else..."
        Case "MinMax"
            Text = ""
            If GlobalNamespacePropText(Obj, "Min Value") <> "" Then Text = Name & " " & GlobalNamespacePropText(Obj, "Min Condition") & " " & Obj.Property("Min Value").AsString
            If GlobalNamespacePropText(Obj, "Max Value") <> "" Then
                If Text <> "" Then Text = Text & " AND "
                Text = Text & Name & " " & GlobalNamespacePropText(Obj, "Max Condition") & " " & Obj.Property("Max Value").AsString
            End If
            Document.Write Text
        Case "ValidValues"
            If Obj.HasProperty("Valid Values") Then
                Set List = Obj.Property("Valid Values").AsObject
                If Not List Is Nothing Then
                    If List.CreateStatement <> "" Then Document.Write Name & " " & List.CreateStatement
                End If
            End If
    End Select
End Sub

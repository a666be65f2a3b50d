' Partition, Create Script: PARTITION, its position among its owner's
' partitions counted from 1, and ENDING AT its boundary [INCLUSIVE].
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Item, Values, Position, Sibling
    Values = ""
    If Obj.HasProperty("Range Values") Then
        For Each Item In Obj.Property("Range Values").AsVector
            If Values <> "" Then Values = Values & ", "
            Values = Values & Item.AsString
        Next
    End If
    Position = 0
    For Each Sibling In Obj.Owner.Children("Partition")
        Position = Position + 1
        If Sibling.Id = Obj.Id Then Exit For
    Next
    Document.Write "PARTITION " & Position & " ENDING AT (" & Values & ")" & GlobalNamespaceStateWord(Obj, "End Is Inclusive", " INCLUSIVE", "")
End Sub

' Local Properties of Physical Attributes: PCTFREE, PCTUSED and INITRANS when
' set, then the storage clause, each on a line of its own.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Item, Storage
    Text = ""
    For Each Item In Array("PCTFREE", "PCTUSED", "INITRANS")
        If Obj.HasLocalProperty(Item) Then
            If Obj.Property(Item).AsString <> "" Then Text = Text & Item & " " & Obj.Property(Item).AsString & vbCrLf
        End If
    Next
    Storage = Obj.Evaluate("Local Properties of Storage")
    If Storage <> "" Then Text = Text & Storage & vbCrLf
    If Text <> "" Then Document.Write Left(Text, Len(Text) - 2)
End Sub

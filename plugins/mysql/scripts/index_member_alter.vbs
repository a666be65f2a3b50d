' Index Member, Alter Script: when the member's direction changed, its index
' is dropped and created again.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Owner
    Set Owner = Obj.Owner
    If Owner Is Nothing Then Exit Sub
    If Not MyChanged(Obj, "Descending") Then Exit Sub
    Document.Write Owner.DropStatement & Owner.CreateStatement
End Sub

' Whether the property is among the object's modified properties.
Function MyChanged(Obj, PropName)
    Dim Prop
    MyChanged = False
    For Each Prop In Obj.ModifiedProperties
        If Prop.Name = PropName Then
            MyChanged = True
            Exit Function
        End If
    Next
End Function

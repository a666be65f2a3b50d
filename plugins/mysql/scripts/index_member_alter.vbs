' Index Member, Alter Script: when the member's direction or prefix length
' changed, its index is dropped and created again.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Owner
    Set Owner = Obj.Owner
    If Owner Is Nothing Then Exit Sub
    If Not MyChanged(Obj, "Descending") And Not MyChanged(Obj, "Prefix Length") Then Exit Sub
    Document.Write Owner.DropStatement & Owner.CreateStatement
End Sub

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function MyChanged(Obj, PropName)
    Dim Props, Prop
    MyChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            MyChanged = True
            Exit Function
        End If
    Next
End Function

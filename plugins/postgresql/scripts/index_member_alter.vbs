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
    If Not PgChanged(Obj, "Descending") Then Exit Sub
    Document.Write Owner.DropStatement & Owner.CreateStatement
End Sub

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function PgChanged(Obj, PropName)
    Dim Props, Prop
    PgChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    If Props Is Nothing Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            PgChanged = True
            Exit Function
        End If
    Next
End Function

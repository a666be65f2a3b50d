' Role Privilege, Alter Script: a membership has no grant option in this
' family; a change of "With Admin" adds the membership again when it is on.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If Not SqsChanged(Obj, "With Admin") Then Exit Sub
    If GlobalNamespacePropBool(Obj, "With Admin", False) Then Document.Write Obj.CreateStatement
End Sub

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function SqsChanged(Obj, PropName)
    Dim Props, Prop
    SqsChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            SqsChanged = True
            Exit Function
        End If
    Next
End Function

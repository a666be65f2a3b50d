' Key Constraint, Recreate Script: the foreign keys that use the key go
' first, then the key is dropped and created, then they come back.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Document.Write SqsChildRelationScripts(Obj, True) & Obj.DropStatement & vbCrLf & Obj.CreateStatement & SqsChildRelationScripts(Obj, False)
End Sub

' The drop (or the create) statements of the relations whose parent key is
' the key.
Function SqsChildRelationScripts(Key, Drop)
    Dim Item, Rel, Parent, Text
    Text = ""
    If Key.Owner.HasProperty("Parent To Relations") Then
        For Each Item In Key.Owner.Property("Parent To Relations").AsVector
            Set Rel = Item.AsObject
            If Not Rel Is Nothing Then
                Set Parent = SqsRef(Rel, "Parent Key")
                If Not Parent Is Nothing Then
                    If Parent.Id = Key.Id Then
                        If Drop Then
                            Text = Text & Rel.DropStatement
                        Else
                            Text = Text & Rel.CreateStatement
                        End If
                    End If
                End If
            End If
        Next
    End If
    SqsChildRelationScripts = Text
End Function

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function

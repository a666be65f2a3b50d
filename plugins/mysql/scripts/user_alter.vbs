' User, Alter Script: RENAME USER from the former account to the current one
' when the name or the host changed.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If Not MyChanged(Obj, "Name") And Not MyChanged(Obj, "Host") Then Exit Sub
    Document.Write "RENAME USER " & MyLiteral(OriginalObjectName(Obj)) & "@" & MyLiteral(MyOriginalText(Obj, "Host")) & " TO " & MyLiteral(Obj.Name) & "@" & MyLiteral(GlobalNamespaceReadText(Obj, "Host")) & Delim(Options)
End Sub

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function MyLiteral(Text)
    MyLiteral = SqlLiteral(Text)
End Function

' The property's text before the change, else its text now as the object
' reads it (a default its hooks supply included).
Function MyOriginalText(Obj, PropName)
    MyOriginalText = ""
    If Obj.HasOriginalProperty(PropName) Then
        MyOriginalText = Obj.OriginalProperty(PropName).AsString
    Else
        MyOriginalText = GlobalNamespaceReadText(Obj, PropName)
    End If
End Function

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

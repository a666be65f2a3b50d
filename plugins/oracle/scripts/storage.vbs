' Storage: STORAGE ( ... ) with a line for each of
' the object's storage settings that is set; nothing when none is.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Item, Parts
    Text = ""
    For Each Item In Array("INITIAL", "NEXT", "MINEXTENTS", "MAXEXTENTS", "PCTINCREASE", "FREELISTS", "FREELIST GROUPS", "BUFFER_POOL")
        Parts = OraSetting(Obj, Item)
        If Parts <> "" Then Text = Text & vbTab & Item & " " & Parts & vbCrLf
    Next
    If Text <> "" Then Document.Write "STORAGE" & vbCrLf & "(" & vbCrLf & Text & ")"
End Sub

' The value of a setting, with its size unit (K, M, ...) when it has one;
' "" when it is not set.
Function OraSetting(Obj, PropName)
    OraSetting = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    OraSetting = Obj.Property(PropName).AsString
    If OraSetting = "" Then Exit Function
    If Obj.HasProperty(PropName & " MODIFIER") Then OraSetting = OraSetting & Obj.Property(PropName & " MODIFIER").AsString
End Function

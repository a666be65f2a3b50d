' Table Space, Alter Script: the server renames no table space, and a drop
' takes the tables in it along: a new name is only named in a comment (the
' run reports it too).
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If Db2Changed(Obj, "Name") Then Document.Write Db2Unsafe("Table space " & OriginalObjectName(Obj) & " is not renamed to " & Obj.Name & ": DB2 for z/OS cannot rename a table space, and dropping it would drop its tables.")
End Sub

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function Db2Changed(Obj, PropName)
    Dim Props, Prop
    Db2Changed = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            Db2Changed = True
            Exit Function
        End If
    Next
End Function

' A comment that tells the reader of a change the script does not make,
' each line of it after "-- ".
Function Db2Unsafe(Text)
    Db2Unsafe = "-- " & CommentText(Text) & vbCrLf
End Function

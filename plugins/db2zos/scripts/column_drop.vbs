' Column, Drop Script: this DB2 for z/OS version drops no column in place,
' and rebuilding the table is the user's call: the script names the column
' in a comment (the run reports it too).
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table
    Set Table = Db2FormerOwner(Obj)
    If Table Is Nothing Then Exit Sub
    Document.Write Db2Unsafe("Column " & Table.Name & "." & OriginalObjectName(Obj) & " is kept: this DB2 for z/OS version cannot drop a column in place.")
End Sub

' A comment that tells the reader of a change the script does not make,
' each line of it after "-- ".
Function Db2Unsafe(Text)
    Db2Unsafe = "-- " & CommentText(Text) & vbCrLf
End Function

' The owner the object had before the change (its owner when it has not
' moved).
Function Db2FormerOwner(Obj)
    Dim Former
    Set Former = Obj.OldOwner
    If Former Is Nothing Then Set Former = Obj.Owner
    Set Db2FormerOwner = Former
End Function

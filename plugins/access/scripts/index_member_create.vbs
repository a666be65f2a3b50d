' Index Member, Create Script: the member's index is dropped and created
' again with it.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If Obj.Owner Is Nothing Then Exit Sub
    Document.Write Obj.Owner.DropStatement & Obj.Owner.CreateStatement
End Sub

' Index Member and Member, Create Script: the index or constraint that owns
' the member is dropped and created again with its members as they are now.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Owner
    Set Owner = Obj.Owner
    If Owner Is Nothing Then Exit Sub
    Document.Write Owner.DropStatement & Owner.CreateStatement
End Sub

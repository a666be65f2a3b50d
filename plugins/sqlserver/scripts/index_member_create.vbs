' Index Member, Create Script: the member's index is dropped and created
' again with it.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Index
    Set Index = Obj.Owner
    If Index Is Nothing Then Exit Sub
    Document.Write Index.DropStatement & Index.CreateStatement
End Sub

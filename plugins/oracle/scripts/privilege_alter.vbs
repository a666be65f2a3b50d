' System, Object and Role Privilege, Alter Script: the privilege revoked and
' granted again as it is now.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write Obj.DropStatement & Obj.CreateStatement
End Sub

' Entity Check and Entity Check Template, Search Condition: the SQL of each
' of its expressions, or the placeholder of a script check; nothing for the
' other kinds.
Sub Evaluate_OnLoad()
    Dim Context, Document, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Obj = Context.Object
    Dim Child
    Select Case GlobalNamespacePropText(Obj, "Type")
        Case "Expression"
            For Each Child In Obj.Children("Table Based Expression")
                Document.Write GlobalNamespacePropText(Child, "SQL DDL")
            Next
        Case "Script"
            Document.Write "Overwrite this script to do something else..."
    End Select
End Sub

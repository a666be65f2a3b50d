' Datafile, Create Script: the file's name as a string literal and its
' initial size, as the tablespace statements add it.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write MyLiteral(Obj.Name)
    If GlobalNamespacePropText(Obj, "SIZE") <> "" Then Document.Write vbCrLf & vbTab & "INITIAL_SIZE = " & Obj.Property("SIZE").AsString
End Sub

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function MyLiteral(Text)
    MyLiteral = SqlLiteral(Text)
End Function

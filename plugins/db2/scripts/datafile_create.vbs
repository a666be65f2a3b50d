' Datafile, Create Script: '<file name>' SIZE <size>[ REUSE] and AUTOEXTEND
' OFF or ON with its NEXT and MAXSIZE, the clause the Oracle family writes
' for a file. No DB2 statement embeds it (a DB2 table space names its
' containers itself): it is written for a user's script to call.
Sub Evaluate_OnLoad()
    Dim Context, Document, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Obj = Context.Object
    Dim Text
    Text = ""
    If GlobalNamespacePropBool(Obj, "Generate Name", True) Then Text = Db2Literal(Obj.Name)
    If GlobalNamespacePropText(Obj, "SIZE") <> "" Then Text = Trim(Text & " SIZE " & Obj.Property("SIZE").AsString & GlobalNamespacePropText(Obj, "SIZE MODIFIER"))
    If GlobalNamespacePropBool(Obj, "REUSE", False) Then Text = Text & " REUSE"
    If Obj.HasProperty("AUTOEXTEND") Then
        If Obj.Property("AUTOEXTEND").AsBoolean Then
            Text = Text & " AUTOEXTEND ON"
            If GlobalNamespacePropText(Obj, "NEXT SIZE") <> "" Then Text = Text & " NEXT " & Obj.Property("NEXT SIZE").AsString & GlobalNamespacePropText(Obj, "NEXT SIZE MODIFIER")
            If GlobalNamespacePropText(Obj, "MAX SIZE") <> "" Then Text = Text & " MAXSIZE " & Obj.Property("MAX SIZE").AsString & GlobalNamespacePropText(Obj, "MAX SIZE MODIFIER")
        Else
            Text = Text & " AUTOEXTEND OFF"
        End If
    End If
    Document.Write Text
End Sub

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function Db2Literal(Text)
    Db2Literal = SqlLiteral(Text)
End Function

' Logfile Group, Create Script: CREATE LOGFILE GROUP with its undo file,
' initial size, undo buffer size and engine.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = "CREATE LOGFILE GROUP " & MyIdent(Obj.Name, Options, Context)
    Text = Text & vbCrLf & vbTab & "ADD UNDOFILE " & MyLiteral(GlobalNamespacePropText(Obj, "UNDOFILE"))
    If GlobalNamespacePropText(Obj, "INITIAL_SIZE") <> "" Then Text = Text & vbCrLf & vbTab & "INITIAL_SIZE = " & Obj.Property("INITIAL_SIZE").AsString
    If GlobalNamespacePropText(Obj, "UNDO_BUFFER_SIZE") <> "" Then Text = Text & vbCrLf & vbTab & "UNDO_BUFFER_SIZE = " & Obj.Property("UNDO_BUFFER_SIZE").AsString
    If GlobalNamespacePropText(Obj, "Engine") <> "" Then Text = Text & vbCrLf & vbTab & "ENGINE = " & Obj.Property("Engine").AsString
    Document.Write Text & Delim(Options)
End Sub

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function MyLiteral(Text)
    MyLiteral = SqlLiteral(Text)
End Function

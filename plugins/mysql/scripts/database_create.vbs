' Database, Create Script: CREATE DATABASE IF NOT EXISTS with its character
' set and collation.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Document.Write MyHeader("--", "CREATE DATABASE", Obj.Name, Options)
    Document.Write "CREATE DATABASE IF NOT EXISTS " & MyIdent(Obj.Name, Options, Context)
    If GlobalNamespacePropText(Obj, "Character Set") <> "" Then Document.Write vbCrLf & vbTab & "CHARACTER SET " & Obj.Property("Character Set").AsString
    If GlobalNamespacePropText(Obj, "Collation") <> "" Then Document.Write vbCrLf & vbTab & "COLLATE " & Obj.Property("Collation").AsString
    Document.Write Delim(Options)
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

' Three header lines when headers are generated.
Function MyHeader(Dashes, Label, Name, Options)
    MyHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        MyHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' Database, Drop Script: DROP DATABASE IF EXISTS and the name before the change.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write "DROP DATABASE IF EXISTS " & MyIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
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

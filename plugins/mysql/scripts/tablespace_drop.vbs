' Tablespace, Drop Script: DROP TABLESPACE with its engine.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Engine
    Text = MyHeader("---", "DROP TABLESPACE", OriginalObjectName(Obj), Options) & "DROP TABLESPACE " & MyIdent(OriginalObjectName(Obj), Options, Context)
    Engine = MyOriginalText(Obj, "Engine")
    If Engine <> "" Then Text = Text & vbCrLf & vbTab & "ENGINE = " & Engine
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

' Three header lines when headers are generated.
Function MyHeader(Dashes, Label, Name, Options)
    MyHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        MyHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' The property's text before the change, else its text now.
Function MyOriginalText(Obj, PropName)
    MyOriginalText = ""
    If Obj.HasOriginalProperty(PropName) Then
        MyOriginalText = Obj.OriginalProperty(PropName).AsString
    ElseIf Obj.HasProperty(PropName) Then
        MyOriginalText = Obj.Property(PropName).AsString
    End If
End Function

' Tablespace, Drop Script: DROP TABLESPACE IF EXISTS with its name before
' the change.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write "DROP TABLESPACE IF EXISTS " & PgIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function PgIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        PgIdent = """" & Replace(Name, """", """""") & """"
    Else
        PgIdent = Name
    End If
End Function

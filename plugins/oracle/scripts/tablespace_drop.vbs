' Tablespace, Drop Script: DROP TABLESPACE <name> INCLUDING CONTENTS AND
' DATAFILES CASCADE CONSTRAINTS.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write "DROP TABLESPACE " & OraIdent(OriginalObjectName(Obj), Options, Context) & " INCLUDING CONTENTS AND DATAFILES CASCADE CONSTRAINTS" & Delim(Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function

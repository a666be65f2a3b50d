' Subpartition, Create Script: SUBPARTITION <name> [VALUES (...)]
' [TABLESPACE <tablespace>].
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    Text = "SUBPARTITION " & OraIdent(Obj.Name, Options, Context)
    If GlobalNamespacePropText(Obj, "List Values") <> "" Then Text = Text & " VALUES (" & Obj.Property("List Values").AsString & ")"
    If Obj.HasLocalProperty("TABLESPACE") And GlobalNamespacePropText(Obj, "TABLESPACE") <> "" Then Text = Text & " TABLESPACE " & OraIdent(Obj.Property("TABLESPACE").AsString, Options, Context)
    Document.Write Text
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

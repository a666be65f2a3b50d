' Param, Create Script: a parameter as its function's signature lists it:
' its mode, name, datatype and default.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    Text = ""
    If GlobalNamespacePropText(Obj, "Mode") <> "" Then Text = Obj.Property("Mode").AsString & " "
    If GenerateName(Obj) And Obj.Name <> "" Then Text = Text & PgIdent(Obj.Name, Options, Context) & " "
    Text = Text & GlobalNamespacePropText(Obj, "Datatype")
    If GlobalNamespacePropText(Obj, "Default Expression") <> "" Then Text = Text & " = " & Obj.Property("Default Expression").AsString
    Document.Write Text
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

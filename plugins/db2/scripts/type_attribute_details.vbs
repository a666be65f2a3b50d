' Type Attribute, Details Script: the attribute's name, datatype and large
' object options.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    Text = Db2Ident(Obj.Name, Options, Context) & " " & GlobalNamespacePropText(Obj, "Datatype")
    If UCase(GlobalNamespacePropText(Obj, "For Data")) = "BIT" Then Text = Text & " FOR BIT DATA"
    Text = Text & GlobalNamespaceStateWord(Obj, "Logged", " LOGGED", " NOT LOGGED") & GlobalNamespaceStateWord(Obj, "Compact", " COMPACT", " NOT COMPACT")
    Document.Write Text
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

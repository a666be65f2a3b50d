' Column, Details Script: the column's definition as CREATE TABLE and ADD
' COLUMN write it: its name, its datatype (not for a computed column) and its
' options.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Opts
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = Db2Ident(Obj.Name, Options, Context)
    If GlobalNamespacePropText(Obj, "Computed Value") = "" Then
        Text = Text & " " & GlobalNamespacePropText(Obj, "Datatype")
        If UCase(GlobalNamespacePropText(Obj, "For Data")) = "BIT" Then Text = Text & " FOR BIT DATA"
    End If
    Opts = Obj.Evaluate("Options Script")
    If Opts <> "" And Left(Opts, 1) <> vbCr Then Text = Text & " "
    Document.Write Text & Opts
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

' Type Attribute, Create Script: the attribute's name and datatype as its
' composite type lists it.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write PgIdent(Obj.Name, Options, Context) & " " & GlobalNamespacePropText(Obj, "Datatype") & GlobalNamespacePropText(Obj, "Dimensions")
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

' Type Attribute, Create Script: <name> <datatype>, as the type's script
' lists it.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write OraIdent(Obj.Name, Options, Context) & " " & GlobalNamespacePropText(Obj, "Datatype")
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

' Role, Alter Script: a rename by ALTER ROLE ... WITH NAME.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If Not SqsChanged(Obj, "Name") Then Exit Sub
    Document.Write "ALTER ROLE " & SqsIdent(OriginalObjectName(Obj), Options, Context) & " WITH NAME = " & SqsIdent(Obj.Name, Options, Context) & Delim(Options)
End Sub

' The name as an identifier: between the family's quotes (brackets when the
' options say so, else double quotes), the closing quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function SqsIdent(Name, Options, Context)
    Dim Quote
    Quote = GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or IsReservedWord(Name)
    If InStr(Name, "]") > 0 Or InStr(Name, """") > 0 Or InStr(Name, "[") > 0 Then Quote = True
    If Not Quote Then
        SqsIdent = Name
    ElseIf GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
        SqsIdent = "[" & Replace(Name, "]", "]]") & "]"
    Else
        SqsIdent = """" & Replace(Name, """", """""") & """"
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function SqsChanged(Obj, PropName)
    Dim Props, Prop
    SqsChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            SqsChanged = True
            Exit Function
        End If
    Next
End Function

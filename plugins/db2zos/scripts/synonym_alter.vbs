' Synonym, Alter Script: a synonym whose name or target changed is dropped
' under its former name and created again (it holds no data).
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If Db2AnyChanged(Obj, "Name|Schema|Referenced Object") Then
        Document.Write "DROP SYNONYM " & Db2Ident(OriginalObjectName(Obj), Options, Context) & Delim(Options)
        Document.Write Obj.CreateStatement
    End If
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

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function Db2Changed(Obj, PropName)
    Dim Props, Prop
    Db2Changed = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            Db2Changed = True
            Exit Function
        End If
    Next
End Function

' Whether any of the properties (their names between "|") is modified.
Function Db2AnyChanged(Obj, PropNames)
    Dim PropName
    Db2AnyChanged = False
    For Each PropName In Split(PropNames, "|")
        If PropName <> "" Then
            If Db2Changed(Obj, PropName) Then
                Db2AnyChanged = True
                Exit Function
            End If
        End If
    Next
End Function

' Tablespace, Alter Script: a tablespace whose name or engine changed is
' dropped as it was and created again.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Engine
    If Not MyChanged(Obj, "Name") And Not MyChanged(Obj, "Engine") Then Exit Sub
    Document.Write "DROP TABLESPACE " & MyIdent(OriginalObjectName(Obj), Options, Context)
    Engine = MyOriginalText(Obj, "Engine")
    If Engine <> "" Then Document.Write " ENGINE = " & Engine
    Document.Write Delim(Options)
    Document.Write Obj.CreateStatement
End Sub

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' The property's text before the change, else its text now.
Function MyOriginalText(Obj, PropName)
    MyOriginalText = ""
    If Obj.HasOriginalProperty(PropName) Then
        MyOriginalText = Obj.OriginalProperty(PropName).AsString
    ElseIf Obj.HasProperty(PropName) Then
        MyOriginalText = Obj.Property(PropName).AsString
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function MyChanged(Obj, PropName)
    Dim Props, Prop
    MyChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            MyChanged = True
            Exit Function
        End If
    Next
End Function

' Tablespace, Alter Script: a renamed tablespace keeps its files and its
' contents: ALTER TABLESPACE ... RENAME TO. Versions before 10g cannot
' rename one, and dropping it would lose every segment it holds: the script
' says so and leaves it.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If Not OraChanged(Obj, "Name") Then Exit Sub
    Select Case GlobalNamespaceCurrentDatabaseName(Obj)
        Case "Oracle 8i", "Oracle 9i"
            Document.Write OraNotAltered("tablespace " & OriginalObjectName(Obj) & " cannot be renamed to " & Obj.Name & " before Oracle 10g without losing its contents")
        Case Else
            Document.Write "ALTER TABLESPACE " & OraIdent(OriginalObjectName(Obj), Options, Context) & " RENAME TO " & OraIdent(Obj.Name, Options, Context) & Delim(Options)
    End Select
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

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function OraChanged(Obj, PropName)
    Dim Props, Prop
    OraChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            OraChanged = True
            Exit Function
        End If
    Next
End Function

' A comment line that names a change the script does not carry out, for the
' run to report.
Function OraNotAltered(Reason)
    OraNotAltered = "-- NOT ALTERED: " & CommentText(Reason) & vbCrLf
End Function

' User, Alter Script: a rename by ALTER USER ... WITH NAME, then one ALTER
' USER with the changed default schema, login and language.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Parts, Part
    If SqsChanged(Obj, "Name") Then Document.Write "ALTER USER " & SqsIdent(OriginalObjectName(Obj), Options, Context) & " WITH NAME = " & SqsIdent(Obj.Name, Options, Context) & Delim(Options)
    Parts = ""
    If SqsChanged(Obj, "Default Schema") Then
        If GlobalNamespacePropText(Obj, "Default Schema") <> "" Then
            Parts = SqsAppendLine(Parts, "DEFAULT_SCHEMA = " & SqsIdent(Obj.Property("Default Schema").AsString, Options, Context))
        Else
            Parts = SqsAppendLine(Parts, "DEFAULT_SCHEMA = NULL")
        End If
    End If
    If SqsChanged(Obj, "Login") And GlobalNamespacePropText(Obj, "Login") <> "" Then Parts = SqsAppendLine(Parts, "LOGIN = " & SqsIdent(Obj.Property("Login").AsString, Options, Context))
    If SqsChanged(Obj, "Default Language") Then
        If GlobalNamespacePropText(Obj, "Default Language") <> "" Then
            Parts = SqsAppendLine(Parts, "DEFAULT_LANGUAGE = " & SqsIdent(Obj.Property("Default Language").AsString, Options, Context))
        Else
            Parts = SqsAppendLine(Parts, "DEFAULT_LANGUAGE = NONE")
        End If
    End If
    If Parts <> "" Then Document.Write "ALTER USER " & SqsIdent(Obj.Name, Options, Context) & " WITH" & vbCrLf & Parts & Delim(Options)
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

' The body so far and one more of its lines after a tab, the lines joined by
' "," and a line end; an empty line adds nothing.
Function SqsAppendLine(Body, Line)
    SqsAppendLine = Body
    If Line = "" Then Exit Function
    If Body <> "" Then SqsAppendLine = Body & "," & vbCrLf
    SqsAppendLine = SqsAppendLine & vbTab & Line
End Function

' Profile, Alter Script: ALTER PROFILE <name> LIMIT and a line for each
' limit that changed; a limit no longer set goes back to DEFAULT.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Limits, Item
    Limits = ""
    For Each Item In OraProfileLimits()
        If OraChanged(Obj, Item) Then
            If GlobalNamespacePropText(Obj, Item) <> "" Then
                Limits = Limits & vbCrLf & vbTab & Item & " " & Obj.Property(Item).AsString
            Else
                Limits = Limits & vbCrLf & vbTab & Item & " DEFAULT"
            End If
        End If
    Next
    If Limits = "" Then Exit Sub
    Document.Write "ALTER PROFILE " & OraIdent(Obj.Name, Options, Context) & " LIMIT" & Limits & Delim(Options)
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

' The limits of a profile, by the names of their properties.
Function OraProfileLimits()
    OraProfileLimits = Array("SESSIONS_PER_USER", "CPU_PER_SESSION", "CPU_PER_CALL", "CONNECT_TIME", "IDLE_TIME", "LOGICAL_READS_PER_SESSION", "LOGICAL_READS_PER_CALL", "COMPOSITE_LIMIT", "PRIVATE_SGA", "FAILED_LOGIN_ATTEMPTS", "PASSWORD_LIFE_TIME", "PASSWORD_REUSE_TIME", "PASSWORD_REUSE_MAX", "PASSWORD_LOCK_TIME", "PASSWORD_GRACE_TIME", "PASSWORD_VERIFY_FUNCTION")
End Function

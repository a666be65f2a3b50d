' Profile, Create Script: CREATE PROFILE <name> LIMIT and a line for each
' resource and password limit that is set.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Limits, Item
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Limits = ""
    For Each Item In OraProfileLimits()
        If GlobalNamespacePropText(Obj, Item) <> "" Then Limits = Limits & vbCrLf & vbTab & Item & " " & Obj.Property(Item).AsString
    Next
    If Limits = "" Then Limits = vbCrLf & vbTab & "SESSIONS_PER_USER DEFAULT"
    Document.Write OraHeader("CREATE PROFILE", Obj.Name, Options) & "CREATE PROFILE " & OraIdent(Obj.Name, Options, Context) & " LIMIT" & Limits & Delim(Options)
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

' The three header lines when the options ask for headers.
Function OraHeader(Label, Name, Options)
    OraHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        OraHeader = "---" & vbCrLf & "--- " & Label & ": " & CommentText(Name) & vbCrLf & "---" & vbCrLf
    End If
End Function

' The limits of a profile, by the names of their properties.
Function OraProfileLimits()
    OraProfileLimits = Array("SESSIONS_PER_USER", "CPU_PER_SESSION", "CPU_PER_CALL", "CONNECT_TIME", "IDLE_TIME", "LOGICAL_READS_PER_SESSION", "LOGICAL_READS_PER_CALL", "COMPOSITE_LIMIT", "PRIVATE_SGA", "FAILED_LOGIN_ATTEMPTS", "PASSWORD_LIFE_TIME", "PASSWORD_REUSE_TIME", "PASSWORD_REUSE_MAX", "PASSWORD_LOCK_TIME", "PASSWORD_GRACE_TIME", "PASSWORD_VERIFY_FUNCTION")
End Function

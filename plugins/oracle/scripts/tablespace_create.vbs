' Tablespace, Create Script: CREATE [BIGFILE or SMALLFILE] TABLESPACE, a
' TEMPORARY TABLESPACE or an UNDO TABLESPACE with its files and clauses,
' each clause on a line of its own after a tab.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Kind, Files, FileWord
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = OraHeader("CREATE TABLESPACE", Obj.Name, Options) & "CREATE "
    If Obj.HasLocalProperty("File Size") And GlobalNamespacePropText(Obj, "File Size") <> "" Then Text = Text & UCase(Obj.Property("File Size").AsString) & " "
    Kind = UCase(GlobalNamespacePropText(Obj, "Type"))
    Select Case Kind
        Case "TEMPORARY"
            Text = Text & "TEMPORARY TABLESPACE "
            FileWord = "TEMPFILE"
        Case "UNDO"
            Text = Text & "UNDO TABLESPACE "
            FileWord = "DATAFILE"
        Case Else
            Text = Text & "TABLESPACE "
            FileWord = "DATAFILE"
    End Select
    Text = Text & OraIdent(Obj.Name, Options, Context)
    Files = OraDatafiles(Obj)
    If Files <> "" Then Text = OraClause(Text, FileWord & " " & Files)
    Select Case Kind
        Case "TEMPORARY"
            Text = OraClause(Text, OraValueClause(Obj, "TABLESPACE GROUP", "TABLESPACE GROUP"))
            Text = OraClause(Text, OraExtentManagement(Obj))
        Case "UNDO"
            Text = OraClause(Text, OraExtentManagement(Obj))
            Text = OraClause(Text, OraValueClause(Obj, "RETENTION", "RETENTION"))
        Case Else
            Text = OraClause(Text, OraSize(Obj, "MINIMUM EXTENT", "MINIMUM EXTENT"))
            Text = OraClause(Text, OraSize(Obj, "BLOCKSIZE", "BLOCKSIZE"))
            Text = OraClause(Text, UCase(GlobalNamespacePropText(Obj, "LOGGING")))
            Text = OraClause(Text, OraFlag(Obj, "FORCE LOGGING", "FORCE LOGGING", ""))
            If UCase(GlobalNamespacePropText(Obj, "EXTENT MANAGEMENT")) = "DICTIONARY" Then
                Text = OraClause(Text, Trim("DEFAULT " & OraFlag(Obj, "COMPRESS", "COMPRESS", "NOCOMPRESS") & " " & Replace(Obj.Evaluate("Storage"), vbCrLf, " ")))
            End If
            Text = OraClause(Text, OraExtentManagement(Obj))
            Text = OraClause(Text, OraValueClause(Obj, "SEGMENT SPACE MANAGEMENT", "SEGMENT SPACE MANAGEMENT"))
    End Select
    Document.Write Text & Delim(Options) & vbCrLf
End Sub

' The datafiles' clauses, separated by "," and a line break.
Function OraDatafiles(Obj)
    Dim File, Clause
    OraDatafiles = ""
    For Each File In Obj.Children("Datafile")
        Clause = File.CreateStatement
        If Clause <> "" Then
            If OraDatafiles <> "" Then OraDatafiles = OraDatafiles & "," & vbCrLf & vbTab & vbTab
            OraDatafiles = OraDatafiles & Clause
        End If
    Next
End Function

' EXTENT MANAGEMENT DICTIONARY, or LOCAL with its allocation; "" when unset.
Function OraExtentManagement(Obj)
    Dim Kind, Allocation
    OraExtentManagement = ""
    Kind = UCase(GlobalNamespacePropText(Obj, "EXTENT MANAGEMENT"))
    If Kind = "" Then Exit Function
    OraExtentManagement = "EXTENT MANAGEMENT " & Kind
    If Kind <> "LOCAL" Then Exit Function
    Allocation = UCase(GlobalNamespacePropText(Obj, "ALLOCATION TYPE"))
    If Allocation = "UNIFORM" Then
        OraExtentManagement = OraExtentManagement & " UNIFORM"
        If OraSize(Obj, "UNIFORM SIZE", "SIZE") <> "" Then OraExtentManagement = OraExtentManagement & " " & OraSize(Obj, "UNIFORM SIZE", "SIZE")
    ElseIf Allocation <> "" Then
        OraExtentManagement = OraExtentManagement & " " & Allocation
    End If
End Function

' "<Keyword> <size><unit>" when the object sets the size; "" otherwise.
Function OraSize(Obj, PropName, Keyword)
    OraSize = ""
    If GlobalNamespacePropText(Obj, PropName) = "" Then Exit Function
    OraSize = Keyword & " " & Obj.Property(PropName).AsString & GlobalNamespacePropText(Obj, PropName & " MODIFIER")
End Function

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

' Text and one more clause on a line of its own after a tab; an empty clause
' adds nothing.
Function OraClause(Text, Clause)
    OraClause = Text
    If Clause <> "" Then OraClause = Text & vbCrLf & vbTab & Clause
End Function

' "<Keyword> <value>" when the object sets the property; "" otherwise.
Function OraValueClause(Obj, PropName, Keyword)
    OraValueClause = ""
    If GlobalNamespacePropText(Obj, PropName) <> "" Then OraValueClause = Keyword & " " & Obj.Property(PropName).AsString
End Function

' The word for a Boolean property: TrueWord or FalseWord, "" when unset.
Function OraFlag(Obj, PropName, TrueWord, FalseWord)
    OraFlag = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    If Obj.Property(PropName).AsBoolean Then
        OraFlag = TrueWord
    Else
        OraFlag = FalseWord
    End If
End Function

' Lob Storage, Create and Details Script: what follows LOB (<column>) STORE AS:
' SECUREFILE or BASICFILE, the segment name, and in parentheses the LOB
' parameters, its storage clause and its index.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Params, Storage, IndexName
    Text = ""
    If OraLobHas(Obj, "SECUREFILE") Then Text = OraFlag(Obj, "SECUREFILE", "SECUREFILE", "BASICFILE")
    If GlobalNamespacePropBool(Obj, "Generate Name", False) Then Text = Trim(Text & " " & OraIdent(Obj.Name, Options, Context))
    Params = ""
    If OraLobHas(Obj, "TABLESPACE") Then Params = OraClause(Params, "TABLESPACE " & OraIdent(Obj.Property("TABLESPACE").AsString, Options, Context))
    If OraLobHas(Obj, "DISABLE STORAGE IN ROW") Then Params = OraClause(Params, OraFlag(Obj, "DISABLE STORAGE IN ROW", "DISABLE STORAGE IN ROW", "ENABLE STORAGE IN ROW"))
    If OraLobHas(Obj, "CHUNK") Then Params = OraClause(Params, "CHUNK " & Obj.Property("CHUNK").AsInteger)
    If OraLobHas(Obj, "PCTVERSION") Then Params = OraClause(Params, "PCTVERSION " & Obj.Property("PCTVERSION").AsString)
    If OraLobHas(Obj, "RETENTION") Then Params = OraClause(Params, OraRetention(Obj))
    If OraLobHas(Obj, "FREEPOOLS") Then Params = OraClause(Params, "FREEPOOLS " & Obj.Property("FREEPOOLS").AsString)
    If OraLobHas(Obj, "CACHE") Then Params = OraClause(Params, UCase(Obj.Property("CACHE").AsString))
    If OraLobHas(Obj, "LOGGING") Then Params = OraClause(Params, UCase(Obj.Property("LOGGING").AsString))
    If OraLobHas(Obj, "DEDUPLICATE") Then Params = OraClause(Params, OraFlag(Obj, "DEDUPLICATE", "DEDUPLICATE", "KEEP_DUPLICATES"))
    If OraLobHas(Obj, "COMPRESS") Then
        If Obj.Property("COMPRESS").AsBoolean Then
            Params = OraClause(Params, Trim("COMPRESS " & GlobalNamespacePropText(Obj, "COMPRESSION_LEVEL")))
        Else
            Params = OraClause(Params, "NOCOMPRESS")
        End If
    End If
    If OraLobHas(Obj, "ENCRYPT") Then
        If Obj.Property("ENCRYPT").AsBoolean Then
            Params = OraClause(Params, Trim("ENCRYPT " & GlobalNamespacePropText(Obj, "ENCRYPTION_SPEC")))
        Else
            Params = OraClause(Params, "DECRYPT")
        End If
    End If
    Storage = Obj.Evaluate("Storage")
    If Storage <> "" Then Params = OraClause(Params, Replace(Storage, vbCrLf, " "))
    ' The LOB index by its own name; a name the database gave ("SYS_IL...")
    ' is its own to give again, so it is not written.
    IndexName = GlobalNamespacePropText(Obj, "Index Name")
    If IndexName <> "" And UCase(Left(IndexName, 6)) <> "SYS_IL" Then Params = OraClause(Params, "INDEX " & OraIdent(IndexName, Options, Context))
    If Params <> "" Then Text = Trim(Text & " (" & Params & vbCrLf & vbTab & ")")
    Document.Write Text
End Sub

' Whether the LOB storage sets the property.
Function OraLobHas(Obj, PropName)
    OraLobHas = False
    If Obj.HasProperty(PropName) Then OraLobHas = (Obj.Property(PropName).AsString <> "")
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

' Text and one more clause on a line of its own after a tab; an empty clause
' adds nothing.
Function OraClause(Text, Clause)
    OraClause = Text
    If Clause <> "" Then OraClause = Text & vbCrLf & vbTab & Clause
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

' RETENTION as a LOB stores it: a number of seconds is the undo retention
' word alone, a word (MAX, MIN n, AUTO, NONE) follows it.
Function OraRetention(Obj)
    Dim Value
    Value = UCase(GlobalNamespacePropText(Obj, "RETENTION"))
    If Value = "" Or Value = "RETENTION" Or IsNumeric(Value) Then
        OraRetention = "RETENTION"
    Else
        OraRetention = "RETENTION " & Value
    End If
End Function

' Lob Storage, Alter Script: ALTER TABLE <table> MODIFY LOB (<column>) with
' the parameters that can change in place; a new tablespace, chunk or kind
' of LOB moves the LOB (and the table, whose indexes are rebuilt).
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Column, Table, Head, Params, Item
    Set Column = Obj.Owner
    If Column Is Nothing Then Exit Sub
    Set Table = TableOwner(Column)
    If Table Is Nothing Then Exit Sub
    Head = "ALTER TABLE " & OraName(Table, Options, Context)
    If OraChanged(Obj, "TABLESPACE") Or OraChanged(Obj, "CHUNK") Or OraChanged(Obj, "SECUREFILE") Or OraChanged(Obj, "DISABLE STORAGE IN ROW") Then
        Document.Write Head & " MOVE LOB (" & OraIdent(Column.Name, Options, Context) & ") STORE AS " & Obj.CreateStatement & Delim(Options)
        Document.Write OraRebuildIndexes(Table, Options, Context)
        Exit Sub
    End If
    Params = ""
    If OraChanged(Obj, "PCTVERSION") And GlobalNamespacePropText(Obj, "PCTVERSION") <> "" Then Params = OraClause(Params, "PCTVERSION " & Obj.Property("PCTVERSION").AsString)
    If OraChanged(Obj, "RETENTION") Then Params = OraClause(Params, OraRetention(Obj))
    If OraChanged(Obj, "FREEPOOLS") And GlobalNamespacePropText(Obj, "FREEPOOLS") <> "" Then Params = OraClause(Params, "FREEPOOLS " & Obj.Property("FREEPOOLS").AsString)
    If (OraChanged(Obj, "CACHE") Or OraChanged(Obj, "LOGGING")) And GlobalNamespacePropText(Obj, "CACHE") <> "" Then
        Params = OraClause(Params, Trim(UCase(Obj.Property("CACHE").AsString) & " " & UCase(GlobalNamespacePropText(Obj, "LOGGING"))))
    End If
    If OraChanged(Obj, "DEDUPLICATE") Then Params = OraClause(Params, OraFlag(Obj, "DEDUPLICATE", "DEDUPLICATE", "KEEP_DUPLICATES"))
    If OraChanged(Obj, "COMPRESS") Or OraChanged(Obj, "COMPRESSION_LEVEL") Then
        If GlobalNamespacePropBool(Obj, "COMPRESS", False) Then
            Params = OraClause(Params, Trim("COMPRESS " & GlobalNamespacePropText(Obj, "COMPRESSION_LEVEL")))
        Else
            Params = OraClause(Params, "NOCOMPRESS")
        End If
    End If
    If OraChanged(Obj, "ENCRYPT") Then Params = OraClause(Params, OraFlag(Obj, "ENCRYPT", "ENCRYPT", "DECRYPT"))
    If Params = "" Then Exit Sub
    Document.Write Head & " MODIFY LOB (" & OraIdent(Column.Name, Options, Context) & ") (" & Params & vbCrLf & ")" & Delim(Options)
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

' The object's name, after its schema when it has one and schema names are
' generated.
Function OraName(Obj, Options, Context)
    OraName = OraSchemaPrefix(GlobalNamespacePropText(Obj, "Schema"), Options, Context) & OraIdent(Obj.Name, Options, Context)
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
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

' Text and one more clause on a line of its own after a tab; an empty clause
' adds nothing.
Function OraClause(Text, Clause)
    OraClause = Text
    If Clause <> "" Then OraClause = Text & vbCrLf & vbTab & Clause
End Function

' An index's name: in its table's schema.
Function OraIndexName(Index, Table, Options, Context)
    OraIndexName = OraIdent(Index.Name, Options, Context)
    If Table Is Nothing Then Exit Function
    OraIndexName = OraSchemaPrefix(GlobalNamespacePropText(Table, "Schema"), Options, Context) & OraIndexName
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

' ALTER INDEX ... REBUILD for each index of a table that a MOVE of the table
' left unusable.
Function OraRebuildIndexes(Table, Options, Context)
    Dim Index
    OraRebuildIndexes = ""
    For Each Index In Table.Children("Index")
        If GlobalNamespacePropBool(Index, "Generate", True) Then OraRebuildIndexes = OraRebuildIndexes & "ALTER INDEX " & OraIndexName(Index, Table, Options, Context) & " REBUILD" & Delim(Options)
    Next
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

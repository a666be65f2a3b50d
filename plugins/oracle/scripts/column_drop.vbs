' Column, Drop Script: ALTER TABLE <table> SET UNUSED COLUMN <column>, then
' ALTER TABLE <table> MOVE to free its space, and a rebuild of the table's
' indexes, which the move leaves unusable.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Name, Index
    Set Table = Obj.OldOwner
    If Table Is Nothing Then Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Name = OraName(Table, Options, Context)
    Document.Write "ALTER TABLE " & Name & " SET UNUSED COLUMN " & OraIdent(OriginalObjectName(Obj), Options, Context) & vbCrLf & Delim(Options) & vbCrLf
    Document.Write "ALTER TABLE " & Name & " MOVE" & vbCrLf & Delim(Options) & vbCrLf
    Document.Write OraRebuildIndexes(Table, Options, Context)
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

' An index's name: in its table's schema.
Function OraIndexName(Index, Table, Options, Context)
    OraIndexName = OraIdent(Index.Name, Options, Context)
    If Table Is Nothing Then Exit Function
    OraIndexName = OraSchemaPrefix(GlobalNamespacePropText(Table, "Schema"), Options, Context) & OraIndexName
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

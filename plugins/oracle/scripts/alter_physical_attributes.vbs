' Alter Physical Attributes: the changed PCTFREE, PCTUSED and INITRANS of a
' table (by MOVE, and its indexes rebuilt) or an index (by REBUILD); then
' the changed storage settings.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Item, Head
    Head = OraStorageHead(Obj, Options, Context)
    If Head = "" Then Exit Sub
    Text = ""
    For Each Item In Array("PCTFREE", "PCTUSED", "INITRANS")
        If OraChanged(Obj, Item) And GlobalNamespacePropText(Obj, Item) <> "" Then
            If Not (Item = "PCTUSED" And Obj.TypeName = "Index") Then Text = Text & " " & Item & " " & Obj.Property(Item).AsString
        End If
    Next
    If Text <> "" Then
        Document.Write Head & " " & OraMoveWord(Obj) & Text & Delim(Options)
        If Obj.TypeName = "Table" Then Document.Write OraRebuildIndexes(Obj, Options, Context)
    End If
    Document.Write Obj.Evaluate("Alter Storage")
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

' ALTER TABLE <table> or ALTER INDEX <index> for the storage alter scripts;
' "" for the other owners of storage clauses, which they do not alter.
Function OraStorageHead(Obj, Options, Context)
    OraStorageHead = ""
    Select Case Obj.TypeName
        Case "Table"
            OraStorageHead = "ALTER TABLE " & OraName(Obj, Options, Context)
        Case "Index"
            OraStorageHead = "ALTER INDEX " & OraIndexName(Obj, Obj.Owner, Options, Context)
    End Select
End Function

' MOVE for a table, REBUILD for an index.
Function OraMoveWord(Obj)
    If Obj.TypeName = "Index" Then
        OraMoveWord = "REBUILD"
    Else
        OraMoveWord = "MOVE"
    End If
End Function

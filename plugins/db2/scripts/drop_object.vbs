' Drop Script of indexes, views, aliases, procedures, functions, triggers,
' types, sequences and materialized query tables: DROP, the kind and the
' name before the change; RESTRICT where the server asks for it. Nothing for
' an index a key makes (the key's drop takes it).
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Kind, Name, Key
    Kind = UCase(Obj.TypeName)
    Name = Db2OriginalName(Obj, Options, Context)
    Select Case Obj.TypeName
        Case "Index"
            Set Key = Db2Ref(Obj, "Key")
            If Not Key Is Nothing Then Exit Sub
            Name = Db2IndexName(Obj, OriginalObjectName(Obj), Options, Context)
        Case "Synonym"
            Kind = "ALIAS"
        Case "Materialized View", "Materialized Query"
            Kind = "TABLE"
        Case "Sequence", "Schema", "Type"
            Name = Name & " RESTRICT"
    End Select
    Document.Write "DROP " & Kind & " " & Name & Delim(Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

' The object's name before the change, after its schema of then when schema
' names are generated.
Function Db2OriginalName(Obj, Options, Context)
    Dim Schema
    Db2OriginalName = Db2Ident(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then Db2OriginalName = Db2Ident(Schema, Options, Context) & "." & Db2OriginalName
End Function

' The object a reference property names; Nothing when it names none.
Function Db2Ref(Obj, PropName)
    Set Db2Ref = Nothing
    If Obj.HasProperty(PropName) Then Set Db2Ref = Obj.Property(PropName).AsObject
End Function

' An index's name as statements name it: in its table's schema.
Function Db2IndexName(Index, IndexName, Options, Context)
    Dim Table, Schema
    Db2IndexName = Db2Ident(IndexName, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Set Table = Index.Owner
    If Table Is Nothing Then Exit Function
    Schema = GlobalNamespacePropText(Index, "Schema")
    If Schema = "" Then Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then Db2IndexName = Db2Ident(Schema, Options, Context) & "." & Db2IndexName
End Function

' Drop Script of tables, views, indexes, schemas, sequences, types, roles
' and materialized views: DROP <TYPE> IF EXISTS <name before the change>
' CASCADE.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Kind, Name
    Kind = UCase(Obj.TypeName)
    If Obj.TypeName = "PGSQL Sequence" Then Kind = "SEQUENCE"
    Name = PgOriginalName(Obj, Options, Context)
    If Obj.TypeName = "Index" Then Name = PgOriginalIndexName(Obj, Options, Context)
    If Obj.TypeName = "Role" Then
        ' The server takes no CASCADE on a role: it refuses to drop one that
        ' still holds privileges or owns objects, which keeps them.
        Document.Write "DROP " & Kind & " IF EXISTS " & Name & Delim(Options)
    Else
        Document.Write "DROP " & Kind & " IF EXISTS " & Name & " CASCADE" & Delim(Options)
    End If
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function PgIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        PgIdent = """" & Replace(Name, """", """""") & """"
    Else
        PgIdent = Name
    End If
End Function

' The object's name before the change, after its schema of then when schema
' names are generated.
Function PgOriginalName(Obj, Options, Context)
    Dim Schema
    PgOriginalName = PgIdent(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") And Not PgChanged(Obj, "Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then PgOriginalName = PgIdent(Schema, Options, Context) & "." & PgOriginalName
End Function

' An index's name before the change, in its table's schema.
Function PgOriginalIndexName(Index, Options, Context)
    Dim Table, Schema
    PgOriginalIndexName = PgIdent(OriginalObjectName(Index), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Set Table = Index.OldOwner
    If Table Is Nothing Then Set Table = Index.Owner
    If Table Is Nothing Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then PgOriginalIndexName = PgIdent(Schema, Options, Context) & "." & PgOriginalIndexName
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function PgChanged(Obj, PropName)
    Dim Props, Prop
    PgChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    If Props Is Nothing Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            PgChanged = True
            Exit Function
        End If
    Next
End Function

' Index Member, Alter Script: a member whose order or expression changed
' re-creates its index: DROP INDEX with the index's name before the change,
' then the index's create statement.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Index
    If Not (OraChanged(Obj, "Descending") Or OraChanged(Obj, "Sort Order") Or OraChanged(Obj, "Expression Value")) Then Exit Sub
    Set Index = Obj.Owner
    If Index Is Nothing Then Exit Sub
    Document.Write "DROP INDEX " & OraOriginalIndexName(Index, Options, Context) & Delim(Options) & Index.CreateStatement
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

' An index's name before the change, in its table's schema.
Function OraOriginalIndexName(Index, Options, Context)
    Dim Table
    Set Table = Index.Owner
    OraOriginalIndexName = OraIdent(OriginalObjectName(Index), Options, Context)
    If Table Is Nothing Then Exit Function
    OraOriginalIndexName = OraSchemaPrefix(GlobalNamespacePropText(Table, "Schema"), Options, Context) & OraOriginalIndexName
End Function

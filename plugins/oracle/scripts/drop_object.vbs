' Drop Script of views, materialized views, sequences, synonyms, types,
' routines, triggers, indexes, roles, users and profiles: DROP <TYPE> <name
' before the change>. An index that serves a key goes with its key.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Kind, Name, Key
    Kind = UCase(Obj.TypeName)
    Name = OraOriginalName(Obj, Options, Context)
    Select Case Obj.TypeName
        Case "Index"
            Set Key = OraRef(Obj, "Key")
            If Not Key Is Nothing Then
                If Key.TypeName = "Key Constraint" Then Exit Sub
            End If
            Name = OraOriginalIndexName(Obj, Options, Context)
        Case "Synonym"
            If GlobalNamespacePropBool(Obj, "Public", False) Then
                Kind = "PUBLIC SYNONYM"
                Name = OraIdent(OriginalObjectName(Obj), Options, Context)
            End If
        Case "User"
            Name = OraIdent(OriginalObjectName(Obj), Options, Context) & " CASCADE"
        Case "Role", "Profile"
            Name = OraIdent(OriginalObjectName(Obj), Options, Context)
    End Select
    Document.Write "DROP " & Kind & " " & Name & vbCrLf & Delim(Options) & vbCrLf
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

' The object's name before the change, after its schema of then.
Function OraOriginalName(Obj, Options, Context)
    Dim Schema
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    OraOriginalName = OraSchemaPrefix(Schema, Options, Context) & OraIdent(OriginalObjectName(Obj), Options, Context)
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
End Function

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function

' An index's name before the change, in its table's schema.
Function OraOriginalIndexName(Index, Options, Context)
    Dim Table
    Set Table = Index.Owner
    OraOriginalIndexName = OraIdent(OriginalObjectName(Index), Options, Context)
    If Table Is Nothing Then Exit Function
    OraOriginalIndexName = OraSchemaPrefix(GlobalNamespacePropText(Table, "Schema"), Options, Context) & OraOriginalIndexName
End Function

' Index, Create Script: CREATE [BITMAP or UNIQUE] INDEX <name> ON <table>
' (<members>) with its physical properties. Nothing for an index that is
' not generated, has no members, or serves a key or relation whose kind of
' index is switched off.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Member, Column, Members, Text, Physical
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If OraIndexSwitchedOff(OraRef(Obj, "Key"), Options) Then Exit Sub
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Members = ""
    For Each Member In Obj.Children("Index Member")
        If Members <> "" Then Members = Members & ","
        Members = Members & vbCrLf & vbTab
        Set Column = OraRef(Member, "Column")
        If Column Is Nothing Then
            Members = Members & GlobalNamespacePropText(Member, "Expression Value")
        Else
            Members = Members & OraIdent(Column.Name, Options, Context)
        End If
        If GlobalNamespacePropText(Member, "Sort Order") <> "" Then Members = Members & " " & Member.Property("Sort Order").AsString
    Next
    If Members = "" Then Exit Sub
    Text = OraHeader("CREATE INDEX", Obj.Name, Options) & "CREATE"
    If GlobalNamespacePropBool(Obj, "Bitmap", False) Then
        Text = Text & " BITMAP"
    ElseIf GlobalNamespacePropBool(Obj, "Unique", False) Then
        Text = Text & " UNIQUE"
    End If
    Text = Text & " INDEX " & OraIndexName(Obj, Table, Options, Context) & " ON " & OraName(Table, Options, Context) & vbCrLf & "(" & Members & vbCrLf & ")"
    If GlobalNamespaceOption(Options, "Generate Index Storage") Then
        Physical = Obj.Evaluate("Physical Properties")
        If Physical <> "" Then Text = Text & vbCrLf & Physical
    End If
    Document.Write Text & Delim(Options) & vbCrLf
End Sub

' Whether the index serves a key or relation whose kind of index the options
' switch off.
Function OraIndexSwitchedOff(Key, Options)
    OraIndexSwitchedOff = False
    If Key Is Nothing Then Exit Function
    If Key.TypeName = "Relation" Then
        OraIndexSwitchedOff = Not GlobalNamespaceOption(Options, "Generate FK Index")
    ElseIf Key.Property("Type").AsInteger = 1 Then
        OraIndexSwitchedOff = Not GlobalNamespaceOption(Options, "Generate PK Index")
    Else
        OraIndexSwitchedOff = Not GlobalNamespaceOption(Options, "Generate UK Index")
    End If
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

' The three header lines when the options ask for headers.
Function OraHeader(Label, Name, Options)
    OraHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        OraHeader = "---" & vbCrLf & "--- " & Label & ": " & CommentText(Name) & vbCrLf & "---" & vbCrLf
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function

' An index's name: in its table's schema.
Function OraIndexName(Index, Table, Options, Context)
    OraIndexName = OraIdent(Index.Name, Options, Context)
    If Table Is Nothing Then Exit Function
    OraIndexName = OraSchemaPrefix(GlobalNamespacePropText(Table, "Schema"), Options, Context) & OraIndexName
End Function

' Cluster Index, Create Script: CREATE INDEX <name> ON CLUSTER <cluster>
' with its segment attributes, COMPRESS, NOSORT, REVERSE, INVISIBLE and
' PARALLEL.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Cluster, Text, Segment
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Cluster = Obj.Owner
    If Cluster Is Nothing Then Exit Sub
    Text = "CREATE INDEX " & OraIndexName(Obj, Cluster, Options, Context) & " ON CLUSTER " & OraName(Cluster, Options, Context)
    Segment = Obj.Evaluate("Segment Attributes")
    If Segment <> "" Then Text = Text & vbCrLf & Segment
    If GlobalNamespacePropBool(Obj, "COMPRESS", False) Then Text = Text & vbCrLf & "COMPRESS"
    If GlobalNamespacePropBool(Obj, "NOSORT", False) Then Text = Text & vbCrLf & "NOSORT"
    If GlobalNamespacePropBool(Obj, "REVERSE", False) Then Text = Text & vbCrLf & "REVERSE"
    If GlobalNamespacePropBool(Obj, "INVISIBLE", False) Then Text = Text & vbCrLf & "INVISIBLE"
    If Obj.HasProperty("PARALLEL") Then Text = Text & vbCrLf & OraFlag(Obj, "PARALLEL", "PARALLEL", "NOPARALLEL")
    Document.Write Text & Delim(Options)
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

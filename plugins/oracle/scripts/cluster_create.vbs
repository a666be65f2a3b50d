' Cluster, Create Script: CREATE CLUSTER <name> (<columns>) with SIZE, its
' physical attributes and TABLESPACE, INDEX or HASHKEYS, PARALLEL, CACHE
' and ROWDEPENDENCIES.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Columns, Column, Physical
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Columns = ""
    For Each Column In Obj.Children("Column")
        If Columns <> "" Then Columns = Columns & ", "
        Columns = Columns & Column.Evaluate("Details Script")
    Next
    Text = OraHeader("CREATE CLUSTER", Obj.Name, Options) & "CREATE CLUSTER " & OraName(Obj, Options, Context) & " (" & Columns & ")"
    If GlobalNamespacePropText(Obj, "SIZE") <> "" Then Text = Text & vbCrLf & "SIZE " & Obj.Property("SIZE").AsString & GlobalNamespacePropText(Obj, "SIZE MODIFIER")
    Physical = Obj.Evaluate("Physical Attributes")
    If Physical <> "" Then Text = Text & vbCrLf & Physical
    If GlobalNamespacePropText(Obj, "TABLESPACE") <> "" Then Text = Text & vbCrLf & "TABLESPACE " & OraIdent(Obj.Property("TABLESPACE").AsString, Options, Context)
    If GlobalNamespacePropText(Obj, "HASHKEYS") <> "" Then
        Text = Text & vbCrLf & "HASHKEYS " & Obj.Property("HASHKEYS").AsString
        If GlobalNamespacePropBool(Obj, "SINGLE TABLE", False) Then Text = Text & " SINGLE TABLE"
        If GlobalNamespacePropText(Obj, "HASH IS") <> "" Then Text = Text & " HASH IS " & Obj.Property("HASH IS").AsString
    ElseIf GlobalNamespacePropBool(Obj, "INDEX", False) Then
        Text = Text & vbCrLf & "INDEX"
    End If
    If Obj.HasProperty("PARALLEL") Then Text = Text & vbCrLf & OraFlag(Obj, "PARALLEL", Trim("PARALLEL " & GlobalNamespacePropText(Obj, "DEGREE")), "NOPARALLEL")
    If Obj.HasProperty("CACHE") Then Text = Text & vbCrLf & OraFlag(Obj, "CACHE", "CACHE", "NOCACHE")
    If GlobalNamespacePropBool(Obj, "ROWDEPENDENCIES", False) Then Text = Text & vbCrLf & "ROWDEPENDENCIES"
    Document.Write Text & Delim(Options)
    For Each Column In Obj.Children("Index")
        Document.Write Column.CreateStatement
    Next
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

' The three header lines when the options ask for headers.
Function OraHeader(Label, Name, Options)
    OraHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        OraHeader = "---" & vbCrLf & "--- " & Label & ": " & CommentText(Name) & vbCrLf & "---" & vbCrLf
    End If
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

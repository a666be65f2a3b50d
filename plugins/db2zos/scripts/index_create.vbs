' Index, Create Script: its pre script, CREATE [UNIQUE [WHERE NOT NULL]]
' INDEX <name> ON <table> with its members and options, its post script.
' Nothing for an index that is not generated, one a key makes whose kind of
' index is switched off, or one without members.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Member, Column, Members, Text, Value, Parts, Part
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If Db2IndexSwitchedOff(Obj, Options) Then Exit Sub
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Members = ""
    For Each Member In Obj.Children("Index Member")
        If GlobalNamespacePropBool(Member, "Generate", True) Then
            Value = ""
            Set Column = Db2Ref(Member, "Column")
            If Not Column Is Nothing Then Value = Db2Ident(Column.Name, Options, Context)
            If Value <> "" Then
                If GlobalNamespacePropBool(Member, "Descending", False) Then
                    Value = Value & " DESC"
                ElseIf Member.HasProperty("Descending") Then
                    Value = Value & " ASC"
                End If
                If Members <> "" Then Members = Members & ","
                Members = Members & vbCrLf & vbTab & Value
            End If
        End If
    Next
    If Members = "" Then Exit Sub
    If GlobalNamespaceOption(Options, "Generate Pre Scripts") Then Document.Write GlobalNamespacePropText(Obj, "Pre Script")
    Text = Db2Header("CREATE INDEX", Obj.Name, Options) & "CREATE"
    If GlobalNamespacePropBool(Obj, "Unique", False) Then
        Text = Text & " UNIQUE"
        If GlobalNamespacePropBool(Obj, "Where Not Null", False) Then Text = Text & " WHERE NOT NULL"
    End If
    Text = Text & " INDEX " & Db2IndexName(Obj, Obj.Name, Options, Context) & " ON " & Db2Name(Table, Options, Context) & vbCrLf & "(" & Members & vbCrLf & ")"
    Text = Text & Db2Word(Obj, "CLUSTERED", "CLUSTER", "NOT CLUSTER")
    If GlobalNamespacePropBool(Obj, "Partitioned", False) Then Text = Text & Db2Line("PARTITIONED")
    Text = Text & Db2Word(Obj, "Padded", "PADDED", "NOT PADDED")
    Text = Text & Db2StorageClauses(Obj, Options, Context)
    Text = Text & Db2Word(Obj, "Define", "DEFINE YES", "DEFINE NO")
    Text = Text & Db2Word(Obj, "COMPRESS", "COMPRESS YES", "COMPRESS NO")
    Parts = ""
    For Each Part In Obj.Children("Partition")
        If Parts <> "" Then Parts = Parts & "," & vbCrLf
        Parts = Parts & vbTab & vbTab & Part.CreateStatement
    Next
    If Parts <> "" Then Text = Text & Db2Line("PARTITION BY RANGE" & vbCrLf & vbTab & "(" & vbCrLf & Parts & vbCrLf & vbTab & ")")
    Text = Text & Db2Line(Db2Prop(Obj, "Bufferpool", "BUFFERPOOL "))
    Text = Text & Db2Word(Obj, "Close", "CLOSE YES", "CLOSE NO")
    Text = Text & Db2Word(Obj, "Defer", "DEFER YES", "DEFER NO")
    Text = Text & Db2Line(Db2Prop(Obj, "Piecesize", "PIECESIZE "))
    Text = Text & Db2Word(Obj, "Copy", "COPY YES", "COPY NO")
    Document.Write Text & Delim(Options)
    If GlobalNamespaceOption(Options, "Generate Post Scripts") Then Document.Write GlobalNamespacePropText(Obj, "Post Script")
End Sub

' The storage clauses of a table space, index or partition, each on a line
' of its own: USING VCAT or STOGROUP with its quantities, FREEPAGE, PCTFREE
' and GBPCACHE.
Function Db2StorageClauses(Obj, Options, Context)
    Dim Text, Group, Catalog
    Text = ""
    Catalog = GlobalNamespacePropText(Obj, "Using Catalog")
    If Catalog = "" Then Catalog = GlobalNamespacePropText(Obj, "Catalog")
    Group = GlobalNamespacePropText(Obj, "Storage Group")
    If Catalog <> "" Then
        Text = Text & Db2Line("USING VCAT " & Db2Ident(Catalog, Options, Context))
    ElseIf Group <> "" Then
        Text = Text & Db2Line("USING STOGROUP " & Db2Ident(Group, Options, Context))
        Text = Text & Db2Line(Db2Prop(Obj, "PRIQTY", "PRIQTY "))
        Text = Text & Db2Line(Db2Prop(Obj, "SECQTY", "SECQTY "))
        Text = Text & Db2Word(Obj, "Erase", "ERASE YES", "ERASE NO")
    End If
    Text = Text & Db2Line(Db2Prop(Obj, "FREEPAGE", "FREEPAGE "))
    Text = Text & Db2Line(Db2Prop(Obj, "PCTFREE", "PCTFREE "))
    Text = Text & Db2Line(Db2Prop(Obj, "GBPCACHE", "GBPCACHE "))
    Db2StorageClauses = Text
End Function

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function Db2Name(Obj, Options, Context)
    Dim Schema
    Db2Name = Db2Ident(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then Db2Name = Db2Ident(Schema, Options, Context) & "." & Db2Name
End Function

' Three header lines when headers are generated.
Function Db2Header(Label, Name, Options)
    Db2Header = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        Db2Header = "--" & vbCrLf & "-- " & Label & ": " & CommentText(Name) & vbCrLf & "--" & vbCrLf
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function Db2Ref(Obj, PropName)
    Set Db2Ref = Nothing
    If Obj.HasProperty(PropName) Then Set Db2Ref = Obj.Property(PropName).AsObject
End Function

' A line end, a tab and the clause; "" for an empty clause.
Function Db2Line(Clause)
    Db2Line = ""
    If Clause <> "" Then Db2Line = vbCrLf & vbTab & Clause
End Function

' The words and the property's text after them; "" when it has none.
Function Db2Prop(Obj, PropName, Words)
    Db2Prop = ""
    If GlobalNamespacePropText(Obj, PropName) <> "" Then Db2Prop = Words & Obj.Property(PropName).AsString
End Function

' TrueWord or FalseWord by the object's Boolean property, on a line of its
' own; "" when it has none.
Function Db2Word(Obj, PropName, TrueWord, FalseWord)
    Db2Word = Db2Line(GlobalNamespaceStateWord(Obj, PropName, TrueWord, FalseWord))
End Function

' Whether the index is one a key or relation makes and its kind of index is
' switched off in the options.
Function Db2IndexSwitchedOff(Index, Options)
    Dim Key
    Db2IndexSwitchedOff = False
    Set Key = Db2Ref(Index, "Key")
    If Key Is Nothing Then Exit Function
    If Key.TypeName = "Relation" Then
        Db2IndexSwitchedOff = Not GlobalNamespaceOption(Options, "Generate FK Index")
    ElseIf Key.Property("Type").AsInteger = 1 Then
        Db2IndexSwitchedOff = Not GlobalNamespaceOption(Options, "Generate PK Index")
    Else
        Db2IndexSwitchedOff = Not GlobalNamespaceOption(Options, "Generate UK Index")
    End If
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

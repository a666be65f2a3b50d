' Index, Create Script: CREATE [UNIQUE] INDEX <name> ON <table> with its
' members and options, then its comment. Nothing for an index that is not
' generated, one a key makes whose kind of index is switched off, or one
' without members.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Member, Column, Members, Text, Value, Included
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If Db2IndexSwitchedOff(Obj, Options) Then Exit Sub
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Members = ""
    For Each Member In Obj.Children("Index Member")
        If GlobalNamespacePropBool(Member, "Generate", True) Then
            Value = ""
            If GlobalNamespacePropBool(Member, "Index Member is Expression Based", False) Then
                Value = GlobalNamespacePropText(Member, "Expression Value")
            Else
                Set Column = Db2Ref(Member, "Column")
                If Not Column Is Nothing Then Value = Db2Ident(Column.Name, Options, Context)
            End If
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
    Text = Db2Header("CREATE INDEX", Obj.Name, Options) & "CREATE"
    If GlobalNamespacePropBool(Obj, "Unique", False) Then Text = Text & " UNIQUE"
    Text = Text & " INDEX " & Db2IndexName(Obj, Obj.Name, Options, Context) & " ON " & Db2Name(Table, Options, Context) & vbCrLf & "(" & Members & vbCrLf & ")"
    If Obj.HasProperty("Partitioned") Then
        If Not Obj.Property("Partitioned").AsBoolean Then Text = Text & Db2Line("NOT PARTITIONED")
    End If
    If Db2RefName(Obj, "TABLESPACE") <> "" Then Text = Text & Db2Line("IN " & Db2Ident(Db2RefName(Obj, "TABLESPACE"), Options, Context))
    Included = Db2ColumnList(Obj, "Included Columns", Options, Context)
    If Included <> "" And GlobalNamespacePropBool(Obj, "Unique", False) Then Text = Text & Db2Line("INCLUDE (" & Included & ")")
    If GlobalNamespacePropBool(Obj, "CLUSTERED", False) Then
        Text = Text & Db2Line("CLUSTER")
    ElseIf GlobalNamespacePropText(Obj, "Extension Name") <> "" Then
        Text = Text & Db2Line("EXTEND USING " & Db2Ident(Obj.Property("Extension Name").AsString, Options, Context) & " (" & GlobalNamespacePropText(Obj, "Extension Expression") & ")")
    End If
    Text = Text & Db2Line(Db2Prop(Obj, "PCTFREE", "PCTFREE "))
    Text = Text & Db2Line(Db2Prop(Obj, "LEVEL2 PCTFREE", "LEVEL2 PCTFREE "))
    Text = Text & Db2Line(Db2Prop(Obj, "MINPCTUSED", "MINPCTUSED "))
    Text = Text & Db2Word(Obj, "Disallow Reverse Scan", "DISALLOW REVERSE SCANS", "ALLOW REVERSE SCANS")
    Text = Text & Db2Line(Db2Prop(Obj, "Page Split", "PAGE SPLIT "))
    Text = Text & Db2Line(Db2Prop(Obj, "Collect Statistics", "COLLECT "))
    Text = Text & Db2Word(Obj, "COMPRESS", "COMPRESS YES", "COMPRESS NO")
    Document.Write Text & vbCrLf & Delim(Options)
    Document.Write Db2Comment("ON INDEX", Db2IndexName(Obj, Obj.Name, Options, Context), Obj, Options)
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

' The object's name, after its schema when it has one and schema names are
' generated.
Function Db2Name(Obj, Options, Context)
    Dim Schema
    Db2Name = Db2Ident(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then Db2Name = Db2Ident(Schema, Options, Context) & "." & Db2Name
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function Db2Literal(Text)
    Db2Literal = SqlLiteral(Text)
End Function

' COMMENT ON <kind> <Target> IS '<comment>' and the terminator (Kind is "ON"
' and the kind), when the object has a comment.
Function Db2Comment(Kind, Target, Obj, Options)
    Dim Comment
    Db2Comment = ""
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    Db2Comment = "COMMENT " & Kind & " " & Target & " IS " & Db2Literal(Comment) & Delim(Options)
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

' The generated columns of a vector of column references, quoted and joined
' by ", ".
Function Db2ColumnList(Obj, PropName, Options, Context)
    Dim Item, Column
    Db2ColumnList = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    For Each Item In Obj.Property(PropName).AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                If Db2ColumnList <> "" Then Db2ColumnList = Db2ColumnList & ", "
                Db2ColumnList = Db2ColumnList & Db2Ident(Column.Name, Options, Context)
            End If
        End If
    Next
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

' The name of the object a reference property names, or the property's text
' when it names none; "" when the object has no such property.
Function Db2RefName(Obj, PropName)
    Dim Target
    Db2RefName = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    Set Target = Obj.Property(PropName).AsObject
    If Target Is Nothing Then
        Db2RefName = Obj.Property(PropName).AsString
    Else
        Db2RefName = Target.Name
    End If
End Function

' Materialized View, Create Script: CREATE MATERIALIZED VIEW with its
' physical properties, how it is built and refreshed, query rewrite, and AS
' its query; then its comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Text, Item, Refresh, Method, Segment
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Name = OraName(Obj, Options, Context)
    Text = OraHeader("CREATE MATERIALIZED VIEW", Obj.Name, Options) & "CREATE MATERIALIZED VIEW " & Name
    If GlobalNamespacePropBool(Obj, "ON PREBUILT TABLE", False) Then
        Text = Text & vbCrLf & "ON PREBUILT TABLE"
        If GlobalNamespacePropBool(Obj, "WITH REDUCED PRECISION", False) Then Text = Text & " WITH REDUCED PRECISION"
    Else
        Segment = Obj.Evaluate("Segment Attributes")
        If Segment <> "" Then Text = Text & vbCrLf & Segment
    End If
    If Obj.HasProperty("USING INDEX") Then
        If Not Obj.Property("USING INDEX").AsBoolean Then Text = Text & vbCrLf & "USING NO INDEX"
    End If
    Refresh = UCase(GlobalNamespacePropText(Obj, "REFRESH"))
    If Refresh = "NEVER" Or Refresh = "NEVER REFRESH" Then
        Text = Text & vbCrLf & "NEVER REFRESH"
    ElseIf Obj.HasProperty("REFRESH METHOD") Or Obj.HasProperty("REFRESH ON COMMIT") Or Obj.HasProperty("REFRESH START WITH") Or Obj.HasProperty("REFRESH NEXT") Then
        Method = UCase(GlobalNamespacePropText(Obj, "REFRESH METHOD"))
        Text = Text & vbCrLf & Trim("REFRESH " & Method)
        If Obj.HasProperty("REFRESH ON COMMIT") Then Text = Text & " " & OraFlag(Obj, "REFRESH ON COMMIT", "ON COMMIT", "ON DEMAND")
        If GlobalNamespacePropText(Obj, "REFRESH START WITH") <> "" Then Text = Text & vbCrLf & vbTab & "START WITH " & Obj.Property("REFRESH START WITH").AsString
        If GlobalNamespacePropText(Obj, "REFRESH NEXT") <> "" Then Text = Text & vbCrLf & vbTab & "NEXT " & Obj.Property("REFRESH NEXT").AsString
        If Obj.HasProperty("REFRESH WITH ROWID") Then Text = Text & vbCrLf & vbTab & OraFlag(Obj, "REFRESH WITH ROWID", "WITH ROWID", "WITH PRIMARY KEY")
    End If
    If GlobalNamespacePropBool(Obj, "FOR UPDATE", False) Then Text = Text & vbCrLf & "FOR UPDATE"
    If Obj.HasProperty("ENABLE QUERY REWRITE") Then Text = Text & vbCrLf & OraFlag(Obj, "ENABLE QUERY REWRITE", "ENABLE QUERY REWRITE", "DISABLE QUERY REWRITE")
    Text = Text & vbCrLf & "AS" & vbCrLf
    If GlobalNamespacePropBool(Obj, "User Defined View", False) Or GlobalNamespacePropText(Obj, "User Defined View SQL") <> "" Then
        Text = Text & GlobalNamespacePropText(Obj, "User Defined View SQL")
    Else
        For Each Item In Obj.Children("Select")
            If GlobalNamespacePropBool(Item, "Generate", True) Then
                Text = Text & Item.CreateStatement
                If GlobalNamespacePropText(Item, "Select Operator") <> "" Then Text = Text & vbCrLf & Item.Property("Select Operator").AsString & vbCrLf
            End If
        Next
    End If
    Document.Write Text & Delim(Options)
    Document.Write OraComment("MATERIALIZED VIEW", Name, Obj, Options) & vbCrLf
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

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function OraLiteral(Text)
    OraLiteral = SqlLiteral(Text)
End Function

' The three header lines when the options ask for headers.
Function OraHeader(Label, Name, Options)
    OraHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        OraHeader = "---" & vbCrLf & "--- " & Label & ": " & CommentText(Name) & vbCrLf & "---" & vbCrLf
    End If
End Function

' COMMENT ON <Kind> <Target> IS '<comment>' and the terminator, when comments
' are generated and the object has one.
Function OraComment(Kind, Target, Obj, Options)
    Dim Comment
    OraComment = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    OraComment = "COMMENT ON " & Kind & " " & Target & " IS " & OraLiteral(Comment) & Delim(Options)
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

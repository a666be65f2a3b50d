' Materialized View, Create Script: CREATE MATERIALIZED VIEW with its
' physical properties, how it is built and refreshed, query rewrite, and AS
' its query; then its comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Text, Item, Refresh, RefreshText, Segment, Query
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
    If Obj.HasProperty("REFRESH") Then
        Refresh = Obj.Property("REFRESH").AsBoolean
    Else
        Refresh = True
    End If
    If Not Refresh Then
        Text = Text & vbCrLf & "NEVER REFRESH"
    Else
        RefreshText = OraRefreshOptions(Obj, Options, Context)
        If RefreshText <> "" Then Text = Text & vbCrLf & "REFRESH" & RefreshText
    End If
    If GlobalNamespacePropBool(Obj, "FOR UPDATE", False) Then Text = Text & vbCrLf & "FOR UPDATE"
    If Obj.HasProperty("ENABLE QUERY REWRITE") Then Text = Text & vbCrLf & OraFlag(Obj, "ENABLE QUERY REWRITE", "ENABLE QUERY REWRITE", "DISABLE QUERY REWRITE")
    Query = ""
    If GlobalNamespacePropBool(Obj, "User Defined View", False) Or GlobalNamespacePropText(Obj, "User Defined View SQL") <> "" Then
        Query = GlobalNamespacePropText(Obj, "User Defined View SQL")
    Else
        For Each Item In Obj.Children("Select")
            ' A select that names nothing yet (a new view's) writes no text, as
            ' the other families' views with no query.
            If GlobalNamespacePropBool(Item, "Generate", True) And Not OraEmptySelect(Item.CreateStatement) Then
                Query = Query & Item.CreateStatement
                If GlobalNamespacePropText(Item, "Select Operator") <> "" Then Query = Query & vbCrLf & Item.Property("Select Operator").AsString & vbCrLf
            End If
        Next
    End If
    Text = Text & vbCrLf & "AS" & vbCrLf & Query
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

' The options of the refresh clause, each after its line end (START WITH,
' NEXT and the WITH, USING options indented): the method, when, the row
' identifier, the rollback segment and the constraints; "" when the view
' sets none of them.
Function OraRefreshOptions(Obj, Options, Context)
    Dim Text, Site, Target
    Text = ""
    If Obj.HasProperty("REFRESH METHOD") Then Text = Text & " " & UCase(Obj.Property("REFRESH METHOD").AsString)
    If Obj.HasProperty("REFRESH ON COMMIT") Then Text = Text & " " & OraFlag(Obj, "REFRESH ON COMMIT", "ON COMMIT", "ON DEMAND")
    If GlobalNamespacePropText(Obj, "REFRESH START WITH") <> "" Then Text = Text & vbCrLf & vbTab & "START WITH " & Obj.Property("REFRESH START WITH").AsString
    If GlobalNamespacePropText(Obj, "REFRESH NEXT") <> "" Then Text = Text & vbCrLf & vbTab & "NEXT " & Obj.Property("REFRESH NEXT").AsString
    If Obj.HasProperty("REFRESH WITH ROWID") Then Text = Text & vbCrLf & vbTab & OraFlag(Obj, "REFRESH WITH ROWID", "WITH ROWID", "WITH PRIMARY KEY")
    Site = ""
    If Obj.HasProperty("REFRESH USING MASTER SITE") Then Site = OraFlag(Obj, "REFRESH USING MASTER SITE", "MASTER ", "LOCAL ")
    Set Target = Nothing
    If Obj.HasProperty("REFRESH USING ROLLBACK SEGMENT") Then Set Target = Obj.Property("REFRESH USING ROLLBACK SEGMENT").AsObject
    If GlobalNamespacePropBool(Obj, "REFRESH USING DEFAULT ROLLBACK SEGMENT", False) Then
        Text = Text & vbCrLf & vbTab & "USING DEFAULT " & Site & "ROLLBACK SEGMENT"
    ElseIf Not Target Is Nothing Then
        Text = Text & vbCrLf & vbTab & "USING " & Site & "ROLLBACK SEGMENT " & OraIdent(Target.Name, Options, Context)
    End If
    If Obj.HasProperty("REFRESH USING TRUSTED CONSTRAINTS") Then Text = Text & vbCrLf & vbTab & OraFlag(Obj, "REFRESH USING TRUSTED CONSTRAINTS", "USING TRUSTED CONSTRAINTS", "USING ENFORCED CONSTRAINTS")
    OraRefreshOptions = Text
End Function

' True for the statement of a select that names nothing yet ("SELECT FROM"
' and blanks).
Function OraEmptySelect(Statement)
    Dim Words
    Words = UCase(Replace(Replace(Replace(Statement, vbCrLf, " "), vbLf, " "), vbTab, " "))
    Do While InStr(Words, "  ") > 0
        Words = Replace(Words, "  ", " ")
    Loop
    Words = Trim(Words)
    OraEmptySelect = (Words = "" Or Words = "SELECT" Or Words = "SELECT FROM")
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

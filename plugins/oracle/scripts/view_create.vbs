' View, Create Script: CREATE OR REPLACE [NO] FORCE VIEW with its columns,
' its key constraints and its query (the view's own SQL, or its selects),
' its restriction, then its comment, the constraints added by ALTER and its
' triggers.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Columns, Column, Item, Key, Rel, Text
    If Not GlobalNamespaceOption(Options, "Create Views") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Name = OraName(Obj, Options, Context)
    Text = OraHeader("CREATE VIEW", Obj.Name, Options) & "CREATE OR REPLACE "
    If Obj.HasProperty("Force") Then
        If Obj.Property("Force").AsBoolean Then
            Text = Text & "FORCE "
        Else
            Text = Text & "NO FORCE "
        End If
    End If
    Text = Text & "VIEW " & Name
    Columns = ""
    For Each Column In Obj.Children("Column")
        If GlobalNamespacePropBool(Column, "Generate", True) Then Columns = OraAppendLine(Columns, OraIdent(Column.Name, Options, Context))
    Next
    Set Key = OraRef(Obj, "Primary Key")
    If Not Key Is Nothing And Columns <> "" And GlobalNamespaceOption(Options, "Generate PK") And Not GlobalNamespaceOption(Options, "Generate PK With Alter") Then
        If Context.IsSelectedObject(Key) Then Columns = OraAppendLine(Columns, Key.Evaluate("Details Script"))
    End If
    If Columns <> "" Then Text = Text & vbCrLf & "(" & vbCrLf & Columns & vbCrLf & ")"
    Text = Text & " AS" & vbCrLf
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
    Select Case UCase(GlobalNamespacePropText(Obj, "Constraint Type"))
        Case "READ ONLY", "WITH READ ONLY"
            Text = Text & vbCrLf & "WITH READ ONLY"
        Case "CHECK OPTION", "WITH CHECK OPTION"
            Text = Text & vbCrLf & "WITH CHECK OPTION"
            If GlobalNamespacePropText(Obj, "Constraint Name") <> "" Then Text = Text & " CONSTRAINT " & OraIdent(Obj.Property("Constraint Name").AsString, Options, Context)
    End Select
    Document.Write Text & Delim(Options)
    Document.Write OraComment("TABLE", Name, Obj, Options)
    If GlobalNamespaceOption(Options, "Generate Comments") Then
        For Each Column In Obj.Children("Column")
            If GlobalNamespacePropBool(Column, "Generate", True) Then Document.Write OraComment("COLUMN", Name & "." & OraIdent(Column.Name, Options, Context), Column, Options)
        Next
    End If
    Document.Write vbCrLf
    If Not Key Is Nothing And GlobalNamespaceOption(Options, "Generate PK") And GlobalNamespaceOption(Options, "Generate PK With Alter") Then
        If Context.IsSelectedObject(Key) Then Document.Write OraWithPrePost(Key, Options)
    End If
    If GlobalNamespaceOption(Options, "Generate FK") Then
        For Each Rel In Obj.ChildrenSortedByName("View Relation")
            If Context.IsSelectedObject(Rel) Then Document.Write OraWithPrePost(Rel, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Create Triggers") And Not GlobalNamespaceOption(Options, "Create Table Triggers At End") Then
        For Each Item In Obj.Children("Trigger")
            If Not GlobalNamespacePropBool(Item, "Generate At End", False) And Context.IsSelectedObject(Item) Then Document.Write vbCrLf & OraWithPrePost(Item, Options)
        Next
    End If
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

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function

' The object's create script, after its pre script and before its post script
' when those are generated.
Function OraWithPrePost(Obj, Options)
    OraWithPrePost = ""
    If GlobalNamespaceOption(Options, "Generate Pre Scripts") Then OraWithPrePost = GlobalNamespacePropText(Obj, "Pre Script")
    OraWithPrePost = OraWithPrePost & Obj.CreateStatement
    If GlobalNamespaceOption(Options, "Generate Post Scripts") Then OraWithPrePost = OraWithPrePost & GlobalNamespacePropText(Obj, "Post Script")
End Function

' The body so far and one more of its lines after a tab, the lines joined by
' "," and a line end; an empty line adds nothing.
Function OraAppendLine(Body, Line)
    OraAppendLine = Body
    If Line = "" Then Exit Function
    If Body <> "" Then OraAppendLine = Body & "," & vbCrLf
    OraAppendLine = OraAppendLine & vbTab & Line
End Function

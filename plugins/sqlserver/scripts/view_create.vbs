' View, Create Script: CREATE [OR ALTER] VIEW with its columns, options and
' selects (or its own SQL), then its comments, its indexes and triggers.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Columns, Column, Item, Flags, Selects, SelectObj, Schema, Index, Trigger
    If Not GlobalNamespaceOption(Options, "Create Views") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If GlobalNamespacePropText(Obj, "Header Comment") <> "" Then
        Text = Obj.Property("Header Comment").AsString & vbCrLf
    Else
        Text = SqsHeader("---", "CREATE VIEW", ObjectName(Obj, Options), Options)
    End If
    If GlobalNamespaceOption(Options, "Check Exists") Then
        Schema = GlobalNamespacePropText(Obj, "Schema")
        Text = Text & "IF EXISTS (SELECT name FROM sys.views WHERE name = " & SqsLiteral(Obj.Name)
        If Schema <> "" Then Text = Text & " AND SCHEMA_NAME(schema_id) = " & SqsLiteral(Schema)
        Text = Text & ")" & vbCrLf & vbTab & "DROP VIEW " & SqsName(Obj, Options, Context) & ";" & Delim(Options) & vbCrLf
    End If
    Text = Text & "CREATE "
    If GlobalNamespaceOption(Options, "Use CREATE OR ALTER Syntax") Then Text = Text & "OR ALTER "
    Text = Text & "VIEW " & SqsName(Obj, Options, Context)
    Columns = ""
    For Each Column In Obj.Children("Column")
        If GlobalNamespacePropBool(Column, "Generate", True) Then Columns = SqsAppendLine(Columns, SqsIdent(Column.Name, Options, Context))
    Next
    If Columns <> "" Then Text = Text & vbCrLf & "(" & vbCrLf & Columns & vbCrLf & ")"
    Flags = ""
    If GlobalNamespacePropBool(Obj, "Encryption", False) Then Flags = SqsJoin(Flags, "ENCRYPTION")
    If GlobalNamespacePropBool(Obj, "Schema Binding", False) Then Flags = SqsJoin(Flags, "SCHEMABINDING")
    If GlobalNamespacePropBool(Obj, "View Metadata", False) Then Flags = SqsJoin(Flags, "VIEW_METADATA")
    If Flags <> "" Then Text = Text & vbCrLf & vbTab & "WITH " & Flags
    Text = Text & " AS" & vbCrLf
    If GlobalNamespacePropBool(Obj, "User Defined View", False) Then
        Text = Text & GlobalNamespacePropText(Obj, "User Defined View SQL") & vbCrLf
    Else
        For Each SelectObj In Obj.Children("Select")
            If GlobalNamespacePropBool(SelectObj, "Generate", True) Then
                Text = Text & SelectObj.CreateStatement & vbCrLf
                If GlobalNamespacePropText(SelectObj, "Select Operator") <> "" Then Text = Text & SelectObj.Property("Select Operator").AsString & vbCrLf
            End If
        Next
    End If
    If GlobalNamespacePropBool(Obj, "With Check Option", False) Then Text = Text & "WITH CHECK OPTION"
    Document.Write Text & Delim(Options)
    Document.Write SqsComment(Obj, Options)
    For Each Column In Obj.Children("Column")
        If GlobalNamespacePropBool(Column, "Generate", True) Then Document.Write SqsComment(Column, Options)
    Next
    If GlobalNamespaceOption(Options, "Create Indexes") Then
        For Each Index In Obj.Children("Index")
            Document.Write Index.CreateStatement
        Next
    End If
    If GlobalNamespaceOption(Options, "Create Triggers") Then
        For Each Trigger In Obj.Children("Trigger")
            Document.Write Trigger.CreateStatement
        Next
    End If
End Sub

' Two words of a list joined by ", ".
Function SqsJoin(Text, Word)
    If Text = "" Then
        SqsJoin = Word
    Else
        SqsJoin = Text & ", " & Word
    End If
End Function

' The name as an identifier: between the family's quotes (brackets when the
' options say so, else double quotes), the closing quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function SqsIdent(Name, Options, Context)
    Dim Quote
    Quote = GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or IsReservedWord(Name)
    If InStr(Name, "]") > 0 Or InStr(Name, """") > 0 Or InStr(Name, "[") > 0 Then Quote = True
    If Not Quote Then
        SqsIdent = Name
    ElseIf GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
        SqsIdent = "[" & Replace(Name, "]", "]]") & "]"
    Else
        SqsIdent = """" & Replace(Name, """", """""") & """"
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function SqsName(Obj, Options, Context)
    Dim Schema
    SqsName = SqsIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then SqsName = SqsIdent(Schema, Options, Context) & "." & SqsName
End Function

' A Unicode string literal that ends where the text ends (SqlLiteral).
Function SqsLiteral(Text)
    SqsLiteral = "N" & SqlLiteral(Text)
End Function

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' The body so far and one more of its lines after a tab, the lines joined by
' "," and a line end; an empty line adds nothing.
Function SqsAppendLine(Body, Line)
    SqsAppendLine = Body
    If Line = "" Then Exit Function
    If Body <> "" Then SqsAppendLine = Body & "," & vbCrLf
    SqsAppendLine = SqsAppendLine & vbTab & Line
End Function

' The model's database, by its name ("SQL Server 2019", "SQL Server Azure").
Function SqsDatabase(Obj)
    SqsDatabase = GlobalNamespaceCurrentDatabaseName(Obj)
End Function

' The extended-property statement of one property of a table, a view or one
' of their columns: "Add", "Update" or "Drop" it. Every name and the value
' are string literals with their quotes doubled. "" without a schema, which
' the statement needs.
Function SqsExtendedProp(Obj, Options, PropName, Action)
    Dim Table, Schema, Text, Level0, Kind
    SqsExtendedProp = ""
    If Obj.TypeName = "Column" Then
        Set Table = Obj.Owner
    Else
        Set Table = Obj
    End If
    If Table Is Nothing Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema = "" Then Exit Function
    Select Case Action
        Case "Add"
            Text = "EXEC sp_addextendedproperty "
        Case "Update"
            Text = "EXEC sp_updateextendedproperty "
        Case Else
            Text = "EXEC sp_dropextendedproperty "
    End Select
    If PropName = "Comment" Then
        Text = Text & "@name = N'MS_Description'"
    Else
        Text = Text & "@name = " & SqsLiteral(PropName)
    End If
    If Action <> "Drop" Then Text = Text & ", @value = " & SqsLiteral(GlobalNamespacePropText(Obj, PropName))
    Level0 = "SCHEMA"
    If SqsDatabase(Obj) = "SQL Server 2000" Then Level0 = "USER"
    Kind = "TABLE"
    If Table.TypeName = "View" Then Kind = "VIEW"
    Text = Text & "," & vbCrLf & vbTab & "@level0type = N'" & Level0 & "', @level0name = " & SqsLiteral(Schema) & "," & vbCrLf & vbTab & "@level1type = N'" & Kind & "', @level1name = " & SqsLiteral(Table.Name)
    If Obj.TypeName = "Column" Then Text = Text & "," & vbCrLf & vbTab & "@level2type = N'COLUMN', @level2name = " & SqsLiteral(Obj.Name)
    SqsExtendedProp = Text & Delim(Options)
End Function

' The comment statement of an object, when comments are generated, it has a
' comment and the database keeps comments (Azure and Compact do not).
Function SqsComment(Obj, Options)
    SqsComment = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    If SqsDatabase(Obj) = "SQL Server Azure" Or SqsDatabase(Obj) = "SQL Server Compact 3.5" Then Exit Function
    If Trim(GlobalNamespacePropText(Obj, "Comment")) = "" Then Exit Function
    SqsComment = SqsExtendedProp(Obj, Options, "Comment", "Add")
End Function

' Table, Alter Script: a rename by sp_rename, a move to another schema,
' system versioning switched on or off, and the changed comment and user
' properties.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Start, Finish
    Name = SqsName(Obj, Options, Context)
    If SqsChanged(Obj, "Name") Then
        Document.Write SqsHeader("---", "ALTER TABLE", OriginalObjectName(Obj), Options)
        Document.Write "EXEC sp_rename " & SqsRenameTarget(SqsOriginalSchema(Obj), OriginalObjectName(Obj)) & ", " & SqsLiteral(Obj.Name) & Delim(Options)
    End If
    If SqsChanged(Obj, "Schema") And SqsOriginalSchema(Obj) <> "" And GlobalNamespacePropText(Obj, "Schema") <> "" Then
        Document.Write SqsHeader("---", "ALTER TABLE SCHEMA", Obj.Name, Options)
        Document.Write "ALTER SCHEMA " & SqsIdent(Obj.Property("Schema").AsString, Options, Context) & " TRANSFER " & SqsIdent(SqsOriginalSchema(Obj), Options, Context) & "." & SqsIdent(Obj.Name, Options, Context) & Delim(Options) & vbCrLf
    End If
    If SqsChanged(Obj, "System Versioned") Then
        If GlobalNamespacePropBool(Obj, "System Versioned", False) Then
            Start = SqsChildByName(Obj, GlobalNamespacePropText(Obj, "Row Start Column"))
            Finish = SqsChildByName(Obj, GlobalNamespacePropText(Obj, "Row End Column"))
            Document.Write "ALTER TABLE " & Name & vbCrLf & vbTab & "ADD" & vbCrLf & vbTab & vbTab & Start & "," & vbCrLf & vbTab & vbTab & Finish & "," & vbCrLf & vbTab & vbTab & "PERIOD FOR SYSTEM_TIME (" & SqsIdent(GlobalNamespacePropText(Obj, "Row Start Column"), Options, Context) & ", " & SqsIdent(GlobalNamespacePropText(Obj, "Row End Column"), Options, Context) & ")" & Delim(Options)
            Document.Write "ALTER TABLE " & Name & vbCrLf & vbTab & "SET (SYSTEM_VERSIONING = ON"
            If GlobalNamespacePropText(Obj, "History Table Name") <> "" Then Document.Write " (HISTORY_TABLE = " & SqsHistoryTable(Obj, Options, Context) & ")"
            Document.Write ")" & Delim(Options)
        Else
            Document.Write "ALTER TABLE " & Name & vbCrLf & vbTab & "SET (SYSTEM_VERSIONING = OFF)" & Delim(Options)
        End If
    End If
    Document.Write SqsCommentChange(Obj, Options)
End Sub

' The definition of the table's column of that name; "" for none.
Function SqsChildByName(Table, Name)
    Dim Column
    SqsChildByName = ""
    For Each Column In Table.Children("Column")
        If Column.Name = Name Then SqsChildByName = Column.Evaluate("Details Script")
    Next
End Function

' SQL Server takes a history table only by its two-part name: without a schema
' of its own it lives in its table's schema, else in dbo.
Function SqsHistoryTable(Table, Options, Context)
    Dim Schema
    Schema = GlobalNamespacePropText(Table, "History Table Schema")
    If Schema = "" Then Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema = "" Then Schema = "dbo"
    SqsHistoryTable = SqsIdent(Schema, Options, Context) & "." & SqsIdent(Table.Property("History Table Name").AsString, Options, Context)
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

' The object's schema before the change.
Function SqsOriginalSchema(Obj)
    SqsOriginalSchema = ""
    If Obj.HasOriginalProperty("Schema") Then
        SqsOriginalSchema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        SqsOriginalSchema = Obj.Property("Schema").AsString
    End If
End Function

' A Unicode string literal that ends where the text ends (SqlLiteral).
Function SqsLiteral(Text)
    SqsLiteral = "N" & SqlLiteral(Text)
End Function

' The first argument of sp_rename: the schema's and the object's names in
' brackets (a closing bracket doubled), the whole as a string literal, so
' that no name can end the literal or the statement.
Function SqsRenameTarget(Schema, Name)
    Dim Target
    Target = "[" & Replace(Name, "]", "]]") & "]"
    If Schema <> "" Then Target = "[" & Replace(Schema, "]", "]]") & "]." & Target
    SqsRenameTarget = SqsLiteral(Target)
End Function

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function SqsChanged(Obj, PropName)
    Dim Props, Prop
    SqsChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            SqsChanged = True
            Exit Function
        End If
    Next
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

' The statement of a changed comment: added, updated or dropped.
Function SqsCommentChange(Obj, Options)
    Dim Before, After
    SqsCommentChange = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    If Not SqsChanged(Obj, "Comment") Then Exit Function
    Before = ""
    If Obj.HasOriginalProperty("Comment") Then Before = Trim(Obj.OriginalProperty("Comment").AsString)
    After = Trim(GlobalNamespacePropText(Obj, "Comment"))
    If Before <> "" And After <> "" Then
        SqsCommentChange = SqsExtendedProp(Obj, Options, "Comment", "Update")
    ElseIf Before <> "" Then
        SqsCommentChange = SqsExtendedProp(Obj, Options, "Comment", "Drop")
    ElseIf After <> "" Then
        SqsCommentChange = SqsExtendedProp(Obj, Options, "Comment", "Add")
    End If
End Function

' Table and Table Template, Create Script: CREATE TABLE with its columns and
' its out-of-line constraints, its storage; then the comments, the bound
' defaults and rules, and what is created with the table: keys and relations
' made by ALTER TABLE, indexes, full-text indexes and triggers. A table type
' gets the body alone, which its type's script wraps.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Body, Item, Column, Key, Rel, Check, Index, First, IsTypeBody, Wrapper, Schema
    If Not Obj.HasProperty("Generation Order") Then Exit Sub
    IsTypeBody = Not Obj.Owner Is Nothing
    If IsTypeBody Then IsTypeBody = (Obj.Owner.TypeName = "Type")
    If Not IsTypeBody Then
        If Not GlobalNamespaceOption(Options, "Create Tables") Then Exit Sub
        If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    End If
    Body = ""
    For Each Item In Obj.Property("Generation Order").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then Body = SqsAppendLine(Body, Column.Evaluate("Details Script"))
    Next
    If GlobalNamespacePropBool(Obj, "System Versioned", False) Then
        Body = SqsAppendLine(Body, "PERIOD FOR SYSTEM_TIME (" & SqsIdent(GlobalNamespacePropText(Obj, "Row Start Column"), Options, Context) & ", " & SqsIdent(GlobalNamespacePropText(Obj, "Row End Column"), Options, Context) & ")")
    End If
    If GlobalNamespaceOption(Options, "Generate PK") And (IsTypeBody Or Not GlobalNamespaceOption(Options, "Generate PK With Alter")) Then
        Set Key = SqsRef(Obj, "Primary Key")
        If Not Key Is Nothing Then
            If Context.IsSelectedObject(Key) Then Body = SqsAppendLine(Body, Key.Evaluate("Details Script"))
        End If
    End If
    If GlobalNamespaceOption(Options, "Generate UK") And (IsTypeBody Or Not GlobalNamespaceOption(Options, "Generate UK With Alter")) Then
        For Each Key In Obj.Children("Key Constraint")
            If Key.Property("Type").AsInteger <> 1 And Context.IsSelectedObject(Key) Then Body = SqsAppendLine(Body, Key.Evaluate("Details Script"))
        Next
    End If
    If GlobalNamespaceOption(Options, "Generate FK") And Not IsTypeBody And Not GlobalNamespaceOption(Options, "Generate FK With Alter") Then
        For Each Rel In Obj.Children("Relation")
            If ProcessFKConstraintInModelSubset(Rel) And Context.IsSelectedObject(Rel) Then Body = SqsAppendLine(Body, Rel.Evaluate("Details Script"))
        Next
    End If
    ' A column's first check stands in its definition; the others here.
    For Each Item In Obj.Property("Generation Order").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                First = True
                For Each Check In Column.Children("Check Constraint")
                    Text = Check.Evaluate("Details Script")
                    If Text <> "" Then
                        If Not First Then Body = SqsAppendLine(Body, Text)
                        First = False
                    End If
                Next
            End If
        End If
    Next
    For Each Check In Obj.Children("Check Constraint")
        Body = SqsAppendLine(Body, Check.Evaluate("Details Script"))
    Next
    If IsTypeBody Then
        Document.Write Body
        Exit Sub
    End If
    Text = SqsHeader("---", "CREATE TABLE", ObjectName(Obj, Options), Options)
    Wrapper = False
    If GlobalNamespaceOption(Options, "Check Exists") Then
        Schema = GlobalNamespacePropText(Obj, "Schema")
        Text = Text & "IF NOT EXISTS (SELECT name FROM sys.tables WHERE name = " & SqsLiteral(Obj.Name)
        If Schema <> "" Then Text = Text & " AND SCHEMA_NAME(schema_id) = " & SqsLiteral(Schema)
        Text = Text & ")" & vbCrLf & "BEGIN" & vbCrLf
        Wrapper = True
    End If
    Text = Text & "CREATE TABLE " & SqsName(Obj, Options, Context) & vbCrLf & "(" & vbCrLf & Body & vbCrLf & ")" & SqsStorage(Obj, Options, Context)
    If Wrapper Then
        Text = Text & ";" & vbCrLf & "END"
    End If
    Document.Write Text & Delim(Options)
    Document.Write SqsComment(Obj, Options)
    For Each Item In Obj.Property("Generation Order").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then Document.Write SqsComment(Column, Options) & SqsBindings(Column, Obj, Options, Context)
        End If
    Next
    If GlobalNamespaceOption(Options, "Generate PK") And GlobalNamespaceOption(Options, "Generate PK With Alter") Then
        Set Key = SqsRef(Obj, "Primary Key")
        If Not Key Is Nothing Then
            If Context.IsSelectedObject(Key) Then Document.Write SqsWithPrePost(Key, Options)
        End If
    End If
    If GlobalNamespaceOption(Options, "Generate UK") And GlobalNamespaceOption(Options, "Generate UK With Alter") Then
        For Each Key In Obj.Children("Key Constraint")
            If Key.Property("Type").AsInteger <> 1 And Context.IsSelectedObject(Key) Then Document.Write SqsWithPrePost(Key, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Create Indexes") Then
        For Each Index In Obj.Children("Index")
            If Context.IsSelectedObject(Index) Then Document.Write SqsWithPrePost(Index, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Generate FK") And GlobalNamespaceOption(Options, "Generate FK With Alter") Then
        For Each Rel In Obj.Children("Relation")
            If ProcessFKConstraintInModelSubset(Rel) And Context.IsSelectedObject(Rel) Then Document.Write SqsWithPrePost(Rel, Options)
        Next
    End If
    For Each Index In Obj.Children("Full Text Index")
        If Context.IsSelectedObject(Index) Then Document.Write SqsWithPrePost(Index, Options)
    Next
    If GlobalNamespaceOption(Options, "Create Triggers") And Not GlobalNamespaceOption(Options, "Create Table Triggers At End") Then
        For Each Item In Obj.Children("Trigger")
            If Not GlobalNamespacePropBool(Item, "Generate At End", False) And Context.IsSelectedObject(Item) Then Document.Write SqsWithPrePost(Item, Options)
        Next
    End If
End Sub

' The table's storage: its filegroup or partition scheme, its text and
' filestream filegroups and its compression, when storage is generated
' (Azure places tables itself).
Function SqsStorage(Table, Options, Context)
    Dim Text, DataSpace, Root, Options2
    SqsStorage = ""
    If Not GlobalNamespaceOption(Options, "Generate Table Storage") Then Exit Function
    If SqsDatabase(Table) = "SQL Server Azure" Then Exit Function
    Text = ""
    Set DataSpace = SqsRef(Table, "Dataspace")
    If GlobalNamespacePropBool(Table, "Use Default Filegroup", False) Then
        Text = vbCrLf & "ON ""default"""
    ElseIf Not DataSpace Is Nothing Then
        Text = vbCrLf & "ON " & SqsIdent(DataSpace.Name, Options, Context)
        If GlobalNamespacePropText(Table, "Partitioning Key Column") <> "" Then Text = Text & " (" & SqsIdent(Table.Property("Partitioning Key Column").AsString, Options, Context) & ")"
    End If
    If GlobalNamespacePropText(Table, "TextImage Filegroup") <> "" Then Text = Text & vbCrLf & "TEXTIMAGE_ON " & SqsIdent(Table.Property("TextImage Filegroup").AsString, Options, Context)
    If GlobalNamespacePropText(Table, "Filestream Dataspace") <> "" Then Text = Text & vbCrLf & "FILESTREAM_ON " & SqsIdent(Table.Property("Filestream Dataspace").AsString, Options, Context)
    Options2 = ""
    If GlobalNamespacePropText(Table, "Data Compression") <> "" Then Options2 = "DATA_COMPRESSION = " & Table.Property("Data Compression").AsString
    If GlobalNamespacePropBool(Table, "System Versioned", False) Then
        If Options2 <> "" Then Options2 = Options2 & "," & vbCrLf
        Options2 = Options2 & "SYSTEM_VERSIONING = ON"
        If GlobalNamespacePropText(Table, "History Table Name") <> "" Then Options2 = Options2 & " (HISTORY_TABLE = " & SqsHistoryTable(Table, Options, Context) & ")"
    End If
    If Options2 <> "" Then Text = Text & vbCrLf & "WITH (" & Options2 & ")"
    SqsStorage = Text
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

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function

' The body so far and one more of its lines after a tab, the lines joined by
' "," and a line end; an empty line adds nothing.
Function SqsAppendLine(Body, Line)
    SqsAppendLine = Body
    If Line = "" Then Exit Function
    If Body <> "" Then SqsAppendLine = Body & "," & vbCrLf
    SqsAppendLine = SqsAppendLine & vbTab & Line
End Function

' The object's create script, after its pre script and before its post script
' when those are generated.
Function SqsWithPrePost(Obj, Options)
    SqsWithPrePost = ""
    If GlobalNamespaceOption(Options, "Generate Pre Scripts") Then SqsWithPrePost = GlobalNamespacePropText(Obj, "Pre Script")
    SqsWithPrePost = SqsWithPrePost & Obj.CreateStatement
    If GlobalNamespaceOption(Options, "Generate Post Scripts") Then SqsWithPrePost = SqsWithPrePost & GlobalNamespacePropText(Obj, "Post Script")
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

' The statements of a template default and rule bound to the column.
Function SqsBindings(Column, Table, Options, Context)
    Dim DefaultObj, Rule, Target, Text
    Text = ""
    Target = SqsLiteral(SqsName(Table, Options, Context) & "." & SqsIdent(Column.Name, Options, Context))
    Set DefaultObj = SqsRef(Column, "Column Default")
    If Not DefaultObj Is Nothing Then
        If GlobalNamespacePropBool(DefaultObj, "Generate As Default", False) Then Text = Text & "EXEC sp_bindefault " & SqsLiteral(SqsName(DefaultObj, Options, Context)) & ", " & Target & Delim(Options)
    End If
    Set Rule = SqsRef(Column, "Column Rule")
    If Not Rule Is Nothing Then
        If GlobalNamespacePropBool(Rule, "Generate As Rule", False) Then Text = Text & "EXEC sp_bindrule " & SqsLiteral(SqsName(Rule, Options, Context)) & ", " & Target & Delim(Options)
    End If
    SqsBindings = Text
End Function

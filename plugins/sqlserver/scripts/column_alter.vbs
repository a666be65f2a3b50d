' Column, Alter Script: a rename by sp_rename; a computed column with another
' change is dropped and added again; otherwise one ALTER COLUMN with the new
' definition (the keys that hold the column dropped before and created
' after), the default constraint dropped and added, the bindings and the
' comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Column, Definition, Datatype, Text, Key, Item, Keys, DefaultText, Child, Template, OldTemplate
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Column = SqsIdent(Obj.Name, Options, Context)
    If SqsChanged(Obj, "Name") Then
        Document.Write SqsHeader("---", "RENAME COLUMN", OriginalObjectName(Obj), Options)
        Document.Write "EXEC sp_rename " & SqsLiteral(SqsDotted(GlobalNamespacePropText(Table, "Schema")) & SqsDotted(Table.Name) & "[" & Replace(OriginalObjectName(Obj), "]", "]]") & "]") & ", " & SqsLiteral(Obj.Name) & ", N'COLUMN'" & Delim(Options)
    End If
    If GlobalNamespacePropBool(Obj, "Is Computed", False) Then
        If SqsChangedBesides(Obj, "Name") And SqsChangedBesides(Obj, "Comment") Then
            Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " DROP COLUMN " & Column & Delim(Options)
            Document.Write Obj.CreateStatement
            Exit Sub
        End If
    End If
    Definition = ""
    If SqsChanged(Obj, "Datatype") Or SqsChanged(Obj, "Datatype Length") Or SqsChanged(Obj, "Datatype Precision") Or SqsChanged(Obj, "Datatype Scale") Or SqsChanged(Obj, "Not Null") Or SqsChanged(Obj, "Collate") Or SqsChanged(Obj, "User Datatype") Or SqsChanged(Obj, "Content") Or SqsChanged(Obj, "Collection") Or SqsChanged(Obj, "Is Sparse") Then
        Datatype = GlobalNamespacePropText(Obj, "Datatype")
        Definition = " ALTER COLUMN " & Column & " " & Datatype
        If UCase(DatatypeName(Datatype)) = "XML" Then Definition = Definition & SqsXmlCollectionClause(Obj, Options, Context)
        If GlobalNamespacePropText(Obj, "Collate") <> "" Then Definition = Definition & " COLLATE " & Obj.Property("Collate").AsString
        If GlobalNamespacePropBool(Obj, "Is Sparse", False) Then Definition = Definition & " SPARSE"
        If GlobalNamespacePropBool(Obj, "Not Null", False) Then
            Definition = Definition & " NOT NULL"
        Else
            Definition = Definition & " NULL"
        End If
    End If
    Keys = ""
    If Definition <> "" And Obj.HasProperty("Keys") Then
        For Each Item In Obj.Property("Keys").AsVector
            Set Key = Item.AsObject
            If Not Key Is Nothing Then
                If GlobalNamespacePropBool(Key, "Generate", True) Then
                    Document.Write Key.DropStatement
                    Keys = Keys & Key.CreateStatement
                End If
            End If
        Next
    End If
    If Definition <> "" Then
        Document.Write SqsHeader("---", "ALTER COLUMN", Obj.Name, Options)
        Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & Definition & Delim(Options)
    End If
    If SqsChanged(Obj, "Is RowGUIDCol") Then
        If GlobalNamespacePropBool(Obj, "Is RowGUIDCol", False) Then
            Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " ALTER COLUMN " & Column & " ADD ROWGUIDCOL" & Delim(Options)
        Else
            Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " ALTER COLUMN " & Column & " DROP ROWGUIDCOL" & Delim(Options)
        End If
    End If
    If SqsChanged(Obj, "Hidden") Then
        If GlobalNamespacePropBool(Obj, "Hidden", False) Then
            Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " ALTER COLUMN " & Column & " ADD HIDDEN" & Delim(Options)
        Else
            Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " ALTER COLUMN " & Column & " DROP HIDDEN" & Delim(Options)
        End If
    End If
    If SqsChanged(Obj, "Not For Replication") And GlobalNamespacePropBool(Obj, "Auto Increment", False) Then
        If GlobalNamespacePropBool(Obj, "Not For Replication", False) Then
            Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " ALTER COLUMN " & Column & " ADD NOT FOR REPLICATION" & Delim(Options)
        Else
            Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " ALTER COLUMN " & Column & " DROP NOT FOR REPLICATION" & Delim(Options)
        End If
    End If
    If SqsChanged(Obj, "Mask Function") Then
        If GlobalNamespacePropText(Obj, "Mask Function") <> "" Then
            Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " ALTER COLUMN " & Column & " ADD MASKED WITH (FUNCTION = " & SqsLiteral(Obj.Property("Mask Function").AsString) & ")" & Delim(Options)
        Else
            Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " ALTER COLUMN " & Column & " DROP MASKED" & Delim(Options)
        End If
    End If
    If SqsChanged(Obj, "Default Expression") Then
        ' The former default, named by the model or by the server, is found
        ' in the catalog by its column.
        If SqsOriginalText(Obj, "Default Expression") <> "" Then Document.Write SqsDropColumnDefault(Table, Obj.Name, Options, Context)
        DefaultText = ""
        For Each Child In Obj.Children("Default")
            DefaultText = Child.Evaluate("Details Script")
        Next
        If DefaultText = "" And GlobalNamespacePropText(Obj, "Default Expression") <> "" Then DefaultText = "DEFAULT " & Obj.Property("Default Expression").AsString
        If DefaultText <> "" Then Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " ADD " & DefaultText & " FOR " & Column & Delim(Options)
    End If
    If SqsChanged(Obj, "Column Default") Or SqsChanged(Obj, "Column Rule") Then
        If Obj.HasOriginalProperty("Column Default") And SqsChanged(Obj, "Column Default") Then Document.Write "EXEC sp_unbindefault " & SqsLiteral(SqsName(Table, Options, Context) & "." & Column) & Delim(Options)
        If Obj.HasOriginalProperty("Column Rule") And SqsChanged(Obj, "Column Rule") Then Document.Write "EXEC sp_unbindrule " & SqsLiteral(SqsName(Table, Options, Context) & "." & Column) & Delim(Options)
        Document.Write SqsBindings(Obj, Table, Options, Context)
    End If
    Document.Write Keys
    Document.Write SqsCommentChange(Obj, Options)
End Sub

' The name in brackets followed by a full stop; "" for no name.
Function SqsDotted(Name)
    SqsDotted = ""
    If Name <> "" Then SqsDotted = "[" & Replace(Name, "]", "]]") & "]."
End Function

' The text the object's property had before the change.
Function SqsOriginalText(Obj, PropName)
    SqsOriginalText = ""
    If Obj.HasOriginalProperty(PropName) Then
        SqsOriginalText = Obj.OriginalProperty(PropName).AsString
    ElseIf Obj.HasProperty(PropName) Then
        SqsOriginalText = Obj.Property(PropName).AsString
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

' Whether a property other than the one named is among the object's
' modified properties.
Function SqsChangedBesides(Obj, PropName)
    Dim Props, Prop
    SqsChangedBesides = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name <> PropName Then
            SqsChangedBesides = True
            Exit Function
        End If
    Next
End Function

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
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

' Drops the default constraint of a column, whether the model named it or
' the server did: its name is looked up in the catalog by the column and
' quoted by the server.
Function SqsDropColumnDefault(Table, ColumnName, Options, Context)
    Dim Target
    Target = SqsLiteral(SqsName(Table, Options, Context))
    SqsDropColumnDefault = "DECLARE @default_name sysname" & vbCrLf & _
        "SELECT @default_name = name FROM sys.default_constraints WHERE parent_object_id = OBJECT_ID(" & Target & ") AND parent_column_id = COLUMNPROPERTY(OBJECT_ID(" & Target & "), " & SqsLiteral(ColumnName) & ", 'ColumnId')" & vbCrLf & _
        "IF @default_name IS NOT NULL EXEC (N'ALTER TABLE " & Replace(SqsName(Table, Options, Context), "'", "''") & " DROP CONSTRAINT ' + QUOTENAME(@default_name))" & Delim(Options)
End Function

' The typed xml's clause, " ([CONTENT |DOCUMENT ]<collection>)": only a
' schema collection types an xml column, and CONTENT (fragments, "Content"
' true) or DOCUMENT (one whole document) may stand only before its name, so
' a column without one is plain xml.
Function SqsXmlCollectionClause(Column, Options, Context)
    Dim Collection
    SqsXmlCollectionClause = ""
    Set Collection = SqsRef(Column, "Collection")
    If Collection Is Nothing Then Exit Function
    SqsXmlCollectionClause = " ("
    If GlobalNamespacePropText(Column, "Content") <> "" Then
        If Column.Property("Content").AsBoolean Then
            SqsXmlCollectionClause = SqsXmlCollectionClause & "CONTENT "
        Else
            SqsXmlCollectionClause = SqsXmlCollectionClause & "DOCUMENT "
        End If
    End If
    SqsXmlCollectionClause = SqsXmlCollectionClause & SqsName(Collection, Options, Context) & ")"
End Function

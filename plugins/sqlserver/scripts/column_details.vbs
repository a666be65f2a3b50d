' Column, Details Script: the column's definition, as CREATE TABLE and ADD
' write it: a column set, a computed column, or the datatype with its
' attributes, its default or identity and its first check.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Datatype, UserType, Kind, Expression, Child, Defaults, Seed, Increment, Check, Condition
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = SqsIdent(Obj.Name, Options, Context) & " "
    If GlobalNamespacePropBool(Obj, "Is Column Set", False) Then
        Document.Write Text & "XML COLUMN_SET FOR ALL_SPARSE_COLUMNS"
        Exit Sub
    End If
    If GlobalNamespacePropBool(Obj, "Is Computed", False) Then
        Expression = ""
        For Each Child In Obj.Children("Computed Column Expression")
            If GlobalNamespaceOption(Options, "Qualify Expression Names") Then
                Expression = Expression & GlobalNamespaceReadText(Child, "SQL DDL Evaluated with Owners")
            Else
                Expression = Expression & GlobalNamespacePropText(Child, "SQL DDL")
            End If
        Next
        If Expression = "" Then Expression = GlobalNamespacePropText(Obj, "Computed Value")
        Text = Text & "AS " & Expression
        If GlobalNamespacePropBool(Obj, "Is Persisted", False) Then
            Text = Text & " PERSISTED"
            If GlobalNamespacePropBool(Obj, "Not Null", False) Then Text = Text & " NOT NULL"
        End If
        Document.Write Text
        Exit Sub
    End If
    Datatype = GlobalNamespacePropText(Obj, "Datatype")
    Set UserType = SqsRef(Obj, "User Datatype")
    If Not UserType Is Nothing Then
        Kind = GlobalNamespacePropText(UserType, "Type")
        If Kind = "Alias" And GlobalNamespacePropText(UserType, "Generate As") = "Inline" Then
            Datatype = GlobalNamespacePropText(UserType, "Datatype")
        ElseIf Kind = "Alias" Or Kind = "External" Then
            Datatype = SqsName(UserType, Options, Context)
        End If
    End If
    Text = Text & Datatype
    If UCase(DatatypeName(Datatype)) = "XML" Then Text = Text & SqsXmlCollectionClause(Obj, Options, Context)
    If GlobalNamespacePropBool(Obj, "Uses Filestream", False) Then Text = Text & " FILESTREAM"
    If GlobalNamespacePropText(Obj, "Collate") <> "" Then Text = Text & " COLLATE " & Obj.Property("Collate").AsString
    If GlobalNamespacePropText(Obj, "Generated Always As Row") <> "" Then
        Text = Text & " GENERATED ALWAYS AS ROW " & UCase(Obj.Property("Generated Always As Row").AsString)
        If GlobalNamespacePropBool(Obj, "Hidden", False) Then Text = Text & " HIDDEN"
    End If
    If GlobalNamespacePropBool(Obj, "Is Sparse", False) Then Text = Text & " SPARSE"
    If GlobalNamespacePropBool(Obj, "Not Null", False) Then
        Text = Text & " NOT NULL"
    ElseIf SqsHasInlineDefault(Obj) Or Not GlobalNamespacePropBool(Obj, "Auto Increment", False) Then
        ' An identity column is never nullable, and the server refuses one
        ' declared NULL.
        Text = Text & " NULL"
    End If
    Defaults = ""
    If SqsHasInlineDefault(Obj) Then
        For Each Child In Obj.Children("Default")
            If Child.Evaluate("Details Script") <> "" Then Defaults = Defaults & " " & Child.Evaluate("Details Script")
        Next
        If Defaults = "" Then Defaults = " DEFAULT " & GlobalNamespacePropText(Obj, "Default Expression")
        Text = Text & Defaults
    ElseIf GlobalNamespacePropBool(Obj, "Auto Increment", False) Then
        Text = Text & " IDENTITY"
        Seed = GlobalNamespacePropText(Obj, "Identity Seed")
        Increment = GlobalNamespacePropText(Obj, "Identity Increment")
        If Seed <> "" Or Increment <> "" Then
            If Seed = "" Then Seed = "1"
            If Increment = "" Then Increment = "1"
            Text = Text & "(" & Seed & ", " & Increment & ")"
        End If
        If GlobalNamespacePropBool(Obj, "Not For Replication", False) Then Text = Text & " NOT FOR REPLICATION"
    End If
    If GlobalNamespacePropBool(Obj, "Is RowGUIDCol", False) Then Text = Text & " ROWGUIDCOL"
    If GlobalNamespacePropText(Obj, "Mask Function") <> "" Then Text = Text & " MASKED WITH (FUNCTION = " & SqsLiteral(Obj.Property("Mask Function").AsString) & ")"
    If SqsDatabase(Obj) <> "SQL Server Compact 3.5" Then
        For Each Check In Obj.Children("Check Constraint")
            Condition = Check.Evaluate("Details Script")
            If Condition <> "" Then
                Text = Text & " " & Condition
                Exit For
            End If
        Next
    End If
    Document.Write Text
End Sub

' Whether the column's default stands in its definition: it has a default
' expression that no bound template default gives.
Function SqsHasInlineDefault(Column)
    Dim Template
    SqsHasInlineDefault = False
    If GlobalNamespacePropText(Column, "Default Expression") = "" Then Exit Function
    Set Template = SqsRef(Column, "Column Default")
    If Not Template Is Nothing Then
        If GlobalNamespacePropBool(Template, "Generate As Default", False) Then Exit Function
    End If
    SqsHasInlineDefault = True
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

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function

' The model's database, by its name ("SQL Server 2019", "SQL Server Azure").
Function SqsDatabase(Obj)
    SqsDatabase = GlobalNamespaceCurrentDatabaseName(Obj)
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

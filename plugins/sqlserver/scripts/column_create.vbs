' Column, Create Script: ALTER TABLE ... ADD with the column's definition,
' then its comment, its user properties and its bound default and rule.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If GlobalNamespacePropText(Obj, "Generated Always As Row") <> "" Then Exit Sub
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Document.Write SqsHeader("---", "CREATE COLUMN", Obj.Name, Options)
    Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " ADD " & Obj.Evaluate("Details Script") & Delim(Options)
    If SqsDatabase(Obj) = "SQL Server Compact 3.5" Then Exit Sub
    Document.Write SqsComment(Obj, Options) & SqsBindings(Obj, Table, Options, Context)
End Sub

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

' Column, Drop Script: the column's checks and default constraints first
' (the server refuses to drop a column they hold), then DROP COLUMN.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Child
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    For Each Child In SqsOriginals(Obj, "Check Constraint")
        If GlobalNamespacePropText(Child, "Type") <> "NotNull" And Child.Evaluate("Details Script") <> "" Then Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " DROP CONSTRAINT " & SqsIdent(Child.Name, Options, Context) & Delim(Options)
    Next
    ' The default, named by the model or by the server, is found in the
    ' catalog by its column.
    If GlobalNamespacePropText(Obj, "Default Expression") <> "" Then Document.Write SqsDropColumnDefault(Table, Obj.Name, Options, Context)
    Document.Write SqsHeader("---", "DROP COLUMN", Obj.Name, Options)
    Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " DROP COLUMN " & SqsIdent(Obj.Name, Options, Context) & Delim(Options)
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

' The children of a type the object had before the change; its children now
' outside an alter script.
Function SqsOriginals(Obj, TypeName)
    Dim Children
    Children = Empty
    If IsObject(Obj.OriginalChildren(TypeName)) Then Set Children = Obj.OriginalChildren(TypeName)
    If IsObject(Children) Then
        Set SqsOriginals = Children
    Else
        Set SqsOriginals = Obj.Children(TypeName)
    End If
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

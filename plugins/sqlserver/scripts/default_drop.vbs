' Default Constraint and Default Constraint Template, Drop Script: a
' template default is unbound from its columns and dropped; a column's
' default constraint is dropped from its table.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Column, Table, Item
    If Not SqsOwnedByColumn(Obj) Then
        If Obj.HasProperty("Referencing Objects") Then
            For Each Item In Obj.Property("Referencing Objects").AsVector
                Set Column = Item.AsObject
                If Not Column Is Nothing Then
                    If Column.TypeName = "Column" And Not Column.Owner Is Nothing Then Document.Write "EXEC sp_unbindefault " & SqsLiteral(SqsName(Column.Owner, Options, Context) & "." & SqsIdent(Column.Name, Options, Context)) & Delim(Options)
                End If
            Next
        End If
        Document.Write "DROP DEFAULT " & SqsName(Obj, Options, Context) & Delim(Options) & vbCrLf
        Exit Sub
    End If
    ' A default whose expression is its column's is dropped by the column's
    ' scripts, which find it by the column.
    If GlobalNamespacePropText(Obj, "Default Expression") = "" Then Exit Sub
    Set Column = Obj.Owner
    Set Table = Column.Owner
    If Table Is Nothing Then Exit Sub
    Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " DROP CONSTRAINT " & SqsIdent(Obj.Name, Options, Context) & Delim(Options) & vbCrLf
End Sub

' Whether the object belongs to a column (a default constraint), not to the
' model (a template default).
Function SqsOwnedByColumn(Obj)
    SqsOwnedByColumn = False
    If Obj.Owner Is Nothing Then Exit Function
    SqsOwnedByColumn = (Obj.Owner.TypeName = "Column")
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

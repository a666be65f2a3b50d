' Relation, Create Script: ALTER TABLE <child> ADD and the foreign key
' clause, then the constraint's comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Clause, Table, TableName
    Clause = Obj.Evaluate("Details Script")
    If Clause = "" Then Exit Sub
    Set Table = Obj.Owner
    Document.Write PgHeader("--", "CREATE FOREIGN KEY CONSTRAINT", Obj.Name, Options)
    TableName = PgName(Table, Options, Context)
    Document.Write "ALTER TABLE " & TableName & " ADD " & vbCrLf & vbTab & Clause & Delim(Options)
    ' Most constraints have no comment: only one that has is named again.
    If GlobalNamespacePropText(Obj, "Comment") <> "" Then
        If Left(Clause, 11) = "CONSTRAINT " Then
            Document.Write PgComment("CONSTRAINT", PgIdent(Obj.Name, Options, Context) & " ON " & TableName, Obj, Options)
        Else
            Document.Write PgUnnamedComment(Obj, Options)
        End If
    End If
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function PgIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        PgIdent = """" & Replace(Name, """", """""") & """"
    Else
        PgIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function PgName(Obj, Options, Context)
    Dim Schema
    PgName = PgIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then PgName = PgIdent(Schema, Options, Context) & "." & PgName
End Function

' Three header lines when headers are generated.
Function PgHeader(Dashes, Label, Name, Options)
    PgHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        PgHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' COMMENT ON <Kind> <Target> IS '<comment>' and the terminator, when comments
' are generated and the object has one.
Function PgComment(Kind, Target, Obj, Options)
    Dim Comment
    PgComment = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    PgComment = "COMMENT ON " & Kind & " " & Target & " IS " & PgLiteral(Comment) & Delim(Options)
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function PgLiteral(Text)
    PgLiteral = SqlLiteral(Text)
End Function

' The comment of a constraint created without a name cannot be placed: the
' server names such a constraint itself. The script says so instead.
Function PgUnnamedComment(Obj, Options)
    PgUnnamedComment = ""
    If PgComment("CONSTRAINT", "", Obj, Options) = "" Then Exit Function
    PgUnnamedComment = "-- WARNING: the constraint " & CommentText(Obj.Name) & " is created without a name, which the server gives it; its comment is not written" & vbCrLf
End Function

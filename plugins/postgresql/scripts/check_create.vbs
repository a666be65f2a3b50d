' Column and Table Check Constraint, Create Script: ALTER TABLE (ALTER DOMAIN
' for a domain's check) ... ADD [CONSTRAINT <name>] CHECK (...), then its
' comment. An inherited check and a not-null check without a name of its
' own write nothing.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Owner, Clause, Statement
    If IsTableInheritenceDependent(Obj) Then Exit Sub
    Set Owner = PgOwnerOfType(Obj, "|Table|Internal Table|Column Template|")
    If Owner Is Nothing Then Exit Sub
    Clause = PgCheckClause(Obj, Options, Context)
    If Clause = "" Then Exit Sub
    Statement = "ALTER TABLE "
    If Owner.TypeName = "Column Template" Then Statement = "ALTER DOMAIN "
    Document.Write PgHeader("---", "CREATE CHECK CONSTRAINT", Obj.Name, Options)
    Document.Write Statement & PgName(Owner, Options, Context) & " ADD " & Clause & Delim(Options)
    ' A domain's constraint is named ON DOMAIN; a table's ON the table.
    If Left(Clause, 11) <> "CONSTRAINT " Then
        Document.Write PgUnnamedComment(Obj, Options)
    ElseIf Owner.TypeName = "Column Template" Then
        Document.Write PgComment("CONSTRAINT", PgIdent(Obj.Name, Options, Context) & " ON DOMAIN " & PgName(Owner, Options, Context), Obj, Options)
    Else
        Document.Write PgComment("CONSTRAINT", PgIdent(Obj.Name, Options, Context) & " ON " & PgName(Owner, Options, Context), Obj, Options)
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

' [CONSTRAINT <name> ]CHECK (<condition>)[ <state>] of a check constraint;
' "" for one that is not generated, or a not-null check without a name of
' its own.
Function PgCheckClause(Check, Options, Context)
    Dim State
    PgCheckClause = ""
    If Not GlobalNamespacePropBool(Check, "Generate", True) Then Exit Function
    If GlobalNamespacePropText(Check, "Type") = "NotNull" And Not GlobalNamespacePropBool(Check, "Generate Name", False) Then Exit Function
    If GenerateName(Check) Then PgCheckClause = "CONSTRAINT " & PgIdent(Check.Name, Options, Context) & " "
    PgCheckClause = PgCheckClause & "CHECK (" & Check.Evaluate("Search Condition") & ")"
    State = PostgresqlConstraintState(Check)
    If State <> "" Then PgCheckClause = PgCheckClause & " " & State
End Function

' The nearest owner of the object (its owner before the change when it was
' deleted or moved) whose type name is one of TypeNames ("|A|B|").
Function PgOwnerOfType(Obj, TypeNames)
    Dim Current
    Set Current = Obj.OldOwner
    If Current Is Nothing Then Set Current = Obj.Owner
    Do While Not Current Is Nothing
        If InStr(TypeNames, "|" & Current.TypeName & "|") > 0 Then Exit Do
        Set Current = Current.Owner
    Loop
    Set PgOwnerOfType = Current
End Function

' The comment of a constraint created without a name cannot be placed: the
' server names such a constraint itself. The script says so instead.
Function PgUnnamedComment(Obj, Options)
    PgUnnamedComment = ""
    If PgComment("CONSTRAINT", "", Obj, Options) = "" Then Exit Function
    PgUnnamedComment = "-- WARNING: the constraint " & CommentText(Obj.Name) & " is created without a name, which the server gives it; its comment is not written" & vbCrLf
End Function

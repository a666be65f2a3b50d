' Domain, Create Script: CREATE DOMAIN with its datatype, default, NOT NULL
' and checks, then its comment and owner.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Text, Check, Clause
    If Not Obj.HasLocalProperty("Generate") Then Exit Sub
    If Not Obj.Property("Generate").AsBoolean Then Exit Sub
    Name = PgName(Obj, Options, Context)
    Text = PgHeader("---", "CREATE DOMAIN", Obj.Name, Options) & "CREATE DOMAIN " & Name & " AS " & PgDatatype(Obj, Options, Context)
    If GlobalNamespacePropText(Obj, "Default Expression") <> "" Then Text = Text & " DEFAULT " & Obj.Property("Default Expression").AsString
    If GlobalNamespacePropBool(Obj, "Not Null", False) Then Text = Text & " NOT NULL"
    For Each Check In Obj.Children("Check Constraint")
        Clause = PgCheckClause(Check, Options, Context)
        If Clause <> "" Then Text = Text & " " & Clause
    Next
    Document.Write Text & Delim(Options)
    Document.Write PgComment("DOMAIN", Name, Obj, Options)
    Document.Write PgOwnerStatement("DOMAIN", Name, Obj, Options, Context)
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

' ALTER <Kind> <name> OWNER TO <owner> and the terminator, after a line end,
' when the object has an owner.
Function PgOwnerStatement(Kind, Target, Obj, Options, Context)
    PgOwnerStatement = ""
    If GlobalNamespacePropText(Obj, "Owner") = "" Then Exit Function
    PgOwnerStatement = vbCrLf & "ALTER " & Kind & " " & Target & " OWNER TO " & PgIdent(Obj.Property("Owner").AsString, Options, Context) & Delim(Options)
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

' The datatype as statements name it: a type of the model that its own
' create script makes (a composite, enum or external type) by its name as
' that script writes it, quoted and in its schema as the options ask; a
' built-in type as the model writes it.
Function PgDatatype(Obj, Options, Context)
    Dim Value
    PgDatatype = ""
    If Not Obj.HasProperty("Datatype") Then Exit Function
    Set Value = Obj.Property("Datatype")
    PgDatatype = PgTypeText(Value.AsObject, Value.AsString, Options, Context)
End Function

' The name of the datatype object TypeObj whose text is Text: the text for a
' built-in type (or none), the name the type's own create script writes for
' a composite, enum or external type of the model.
Function PgTypeText(TypeObj, Text, Options, Context)
    Dim BuiltIn, Kind
    PgTypeText = Text
    If TypeObj Is Nothing Then Exit Function
    Set BuiltIn = TypeObj.Property("Built In")
    If Not BuiltIn Is Nothing Then
        If BuiltIn.AsBoolean Then Exit Function
    End If
    Kind = GlobalNamespacePropText(TypeObj, "Type")
    If Kind = "" Or Kind = "Scaler" Or Kind = "Alias" Then Exit Function
    PgTypeText = PgName(TypeObj, Options, Context)
End Function

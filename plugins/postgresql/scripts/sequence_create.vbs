' PGSQL Sequence, Create Script: CREATE SEQUENCE with its increment, bounds,
' start, cache and cycling, then its comment and owner.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Value
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Name = PgName(Obj, Options, Context)
    Document.Write PgHeader("---", "CREATE SEQUENCE", Obj.Name, Options)
    Document.Write "CREATE SEQUENCE " & Name & vbCrLf
    If GlobalNamespacePropText(Obj, "Increment By") <> "" Then Document.Write vbTab & "INCREMENT BY " & Obj.Property("Increment By").AsString & vbCrLf
    Value = GlobalNamespacePropText(Obj, "Min Value")
    If Value = "NO MINVALUE" Then
        Document.Write vbTab & Value & vbCrLf
    ElseIf Value <> "" Then
        Document.Write vbTab & "MINVALUE " & Value & vbCrLf
    End If
    Value = GlobalNamespacePropText(Obj, "Max Value")
    If Value = "NO MAXVALUE" Then
        Document.Write vbTab & Value & vbCrLf
    ElseIf Value <> "" Then
        Document.Write vbTab & "MAXVALUE " & Value & vbCrLf
    End If
    If GlobalNamespacePropText(Obj, "Start Value") <> "" Then Document.Write vbTab & "START " & Obj.Property("Start Value").AsString & vbCrLf
    If GlobalNamespacePropText(Obj, "Cache") <> "" Then Document.Write vbTab & "CACHE " & Obj.Property("Cache").AsString & vbCrLf
    If PgCycles(Obj) Then
        Document.Write vbTab & "CYCLE" & vbCrLf
    Else
        Document.Write vbTab & "NO CYCLE" & vbCrLf
    End If
    Document.Write Delim(Options)
    Document.Write PgComment("SEQUENCE", Name, Obj, Options)
    Document.Write PgOwnerStatement("SEQUENCE", Name, Obj, Options, Context)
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

' Whether the sequence cycles: its "Cycle", else its "Cycle Flag" (the model
' holds one or the other).
Function PgCycles(Sequence)
    If Sequence.HasProperty("Cycle") Then
        PgCycles = Sequence.Property("Cycle").AsBoolean
    Else
        PgCycles = GlobalNamespacePropBool(Sequence, "Cycle Flag", False)
    End If
End Function

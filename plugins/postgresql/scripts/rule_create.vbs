' PGSQL Rule, Create Script: CREATE OR REPLACE RULE on its table or view,
' with its event, condition and command, then its comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Name, Text, Command
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Name = PgIdent(Obj.Name, Options, Context)
    Text = PgHeader("--", "CREATE RULE", Obj.Name, Options) & "CREATE OR REPLACE RULE " & Name & vbCrLf
    Text = Text & "AS ON " & GlobalNamespacePropText(Obj, "Event") & " TO " & PgName(Table, Options, Context) & vbCrLf
    If GlobalNamespacePropText(Obj, "Where Condition") <> "" Then Text = Text & "WHERE " & Obj.Property("Where Condition").AsString & vbCrLf
    Text = Text & "DO "
    If Obj.HasProperty("Instead") Then
        If Obj.Property("Instead").AsBoolean Then
            Text = Text & "INSTEAD"
        Else
            Text = Text & "ALSO"
        End If
    End If
    Command = GlobalNamespacePropText(Obj, "Command")
    If Command = "" Then Command = vbTab & "NOTHING"
    Document.Write Text & vbCrLf & Command & vbCrLf & Delim(Options)
    Document.Write PgComment("RULE", Name & " ON " & PgName(Table, Options, Context), Obj, Options)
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

' Function and Procedure, Create Script: CREATE [DEFINER] FUNCTION or
' PROCEDURE with its parameters, result, comment and body, between
' DELIMITER lines.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Kind
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Kind = UCase(Obj.TypeName)
    Text = MyHeader("--", "CREATE " & Kind, Obj.Name, Options) & "DELIMITER " & ProgDelim(Options) & vbCrLf & "CREATE "
    If GlobalNamespacePropText(Obj, "Definer") <> "" Then Text = Text & "DEFINER =" & Obj.Property("Definer").AsString & " "
    Text = Text & Kind & " " & MyName(Obj, Options, Context) & "(" & GlobalNamespacePropText(Obj, "Parameters") & ")" & vbCrLf
    If Kind = "FUNCTION" And GlobalNamespacePropText(Obj, "Return Code") <> "" Then Text = Text & "RETURNS " & Obj.Property("Return Code").AsString & vbCrLf
    If GlobalNamespacePropText(Obj, "Comment") <> "" Then Text = Text & "COMMENT " & MyLiteral(Obj.Property("Comment").AsString) & vbCrLf
    Text = Text & GlobalNamespacePropText(Obj, "Text") & vbCrLf & ProgDelim(Options) & vbCrLf & "DELIMITER " & Delim(Options) & vbCrLf
    Document.Write Text
End Sub

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' The object's name, after its database when it has one and schema names are
' generated.
Function MyName(Obj, Options, Context)
    Dim Schema
    MyName = MyIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then MyName = MyIdent(Schema, Options, Context) & "." & MyName
End Function

' Three header lines when headers are generated.
Function MyHeader(Dashes, Label, Name, Options)
    MyHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        MyHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function MyLiteral(Text)
    MyLiteral = SqlLiteral(Text)
End Function

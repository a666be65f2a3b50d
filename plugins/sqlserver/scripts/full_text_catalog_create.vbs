' Full Text Catalog, Create Script: CREATE FULLTEXT CATALOG with its options.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    Text = "CREATE FULLTEXT CATALOG " & SqsIdent(Obj.Name, Options, Context)
    If GlobalNamespacePropText(Obj, "Filegroup") <> "" Then Text = Text & vbCrLf & vbTab & "ON FILEGROUP " & SqsIdent(Obj.Property("Filegroup").AsString, Options, Context)
    If GlobalNamespacePropText(Obj, "In Path") <> "" Then Text = Text & vbCrLf & vbTab & "IN PATH " & SqsLiteral(Obj.Property("In Path").AsString)
    If Obj.HasProperty("Accent Sensitivity") Then
        If Obj.Property("Accent Sensitivity").AsBoolean Then
            Text = Text & vbCrLf & vbTab & "WITH ACCENT_SENSITIVITY = ON"
        Else
            Text = Text & vbCrLf & vbTab & "WITH ACCENT_SENSITIVITY = OFF"
        End If
    End If
    If GlobalNamespacePropBool(Obj, "As Default", False) Then Text = Text & vbCrLf & vbTab & "AS DEFAULT"
    If GlobalNamespacePropText(Obj, "Authorization") <> "" Then Text = Text & vbCrLf & vbTab & "AUTHORIZATION " & SqsIdent(Obj.Property("Authorization").AsString, Options, Context)
    Document.Write SqsHeader("---", "CREATE FULLTEXT CATALOG", Obj.Name, Options)
    Document.Write Text & Delim(Options)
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

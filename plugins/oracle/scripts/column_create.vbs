' Column, Create Script: ALTER TABLE <table> ADD (<column definition>) and
' the column's comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Details, Table
    Set Table = TableOwner(Obj)
    If Table Is Nothing Then Exit Sub
    Details = Obj.Evaluate("Details Script")
    If Details = "" Then Exit Sub
    Document.Write "ALTER TABLE " & OraName(Table, Options, Context) & " ADD (" & Details & ")" & Delim(Options)
    Document.Write OraComment("COLUMN", OraName(Table, Options, Context) & "." & OraIdent(Obj.Name, Options, Context), Obj, Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function OraName(Obj, Options, Context)
    OraName = OraSchemaPrefix(GlobalNamespacePropText(Obj, "Schema"), Options, Context) & OraIdent(Obj.Name, Options, Context)
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function OraLiteral(Text)
    OraLiteral = SqlLiteral(Text)
End Function

' COMMENT ON <Kind> <Target> IS '<comment>' and the terminator, when comments
' are generated and the object has one.
Function OraComment(Kind, Target, Obj, Options)
    Dim Comment
    OraComment = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    OraComment = "COMMENT ON " & Kind & " " & Target & " IS " & OraLiteral(Comment) & Delim(Options)
End Function

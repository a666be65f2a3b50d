' Procedure and Function, Create Script: CREATE PROCEDURE (or FUNCTION) and
' its text, ended as a program.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Kind
    Kind = "PROCEDURE"
    If Obj.TypeName = "Function" Then Kind = "FUNCTION"
    If Kind = "PROCEDURE" Then
        Document.Write ObjectHeader(Obj, Options)
    ElseIf GlobalNamespaceOption(Options, "Generate Headers") Then
        Document.Write "--" & vbCrLf & "-- CREATE FUNCTION: " & CommentText(Obj.Name) & vbCrLf & "--" & vbCrLf
    End If
    ' The database wants AS between a procedure's name and its statement.
    If Kind = "PROCEDURE" Then
        Document.Write "CREATE PROCEDURE " & AccName(Obj, Options, Context) & " AS" & vbCrLf & GlobalNamespacePropText(Obj, "Text") & vbCrLf & ProgDelim(Options) & vbCrLf
    Else
        Document.Write "CREATE FUNCTION " & AccName(Obj, Options, Context) & vbCrLf & GlobalNamespacePropText(Obj, "Text") & vbCrLf & ProgDelim(Options) & vbCrLf
    End If
End Sub

' The name between the family's quotes (brackets when the options say so,
' else back quotes), the closing quote inside doubled, when the options ask
' for quoted names or the name needs them.
Function AccIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or InStr(Name, "]") > 0 Then
        If GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
            AccIdent = "[" & Replace(Name, "]", "]]") & "]"
        Else
            AccIdent = "`" & Replace(Name, "`", "``") & "`"
        End If
    Else
        AccIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function AccName(Obj, Options, Context)
    Dim Schema
    AccName = AccIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then AccName = AccIdent(Schema, Options, Context) & "." & AccName
End Function

' Procedure, Create Script: the procedure's own text when the user wrote it
' whole; else CREATE [OR ALTER] PROCEDURE with its parameters, its options
' and its body.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Flags, Params
    If GlobalNamespacePropText(Obj, "Header Comment") <> "" Then
        Document.Write Obj.Property("Header Comment").AsString & vbCrLf
    Else
        Document.Write SqsHeader("---", "CREATE PROCEDURE", Obj.Name, Options)
    End If
    If GlobalNamespacePropBool(Obj, "User Defined", False) Then
        Document.Write GlobalNamespacePropText(Obj, "Text") & SqsProgramEnd(Options)
        Exit Sub
    End If
    Text = "CREATE "
    If GlobalNamespaceOption(Options, "Use CREATE OR ALTER Syntax") Then Text = Text & "OR ALTER "
    Text = Text & "PROCEDURE " & SqsName(Obj, Options, Context)
    If GlobalNamespacePropText(Obj, "Number") <> "" Then Text = Text & "; " & Obj.Property("Number").AsString
    Params = SqsParameters(Obj)
    If Params <> "" Then Text = Text & vbCrLf & Params
    Flags = ""
    If GlobalNamespacePropBool(Obj, "Encryption", False) Then Flags = SqsJoin(Flags, "ENCRYPTION")
    If GlobalNamespacePropBool(Obj, "Recompile", False) Then Flags = SqsJoin(Flags, "RECOMPILE")
    If GlobalNamespacePropText(Obj, "Execute As") <> "" Then Flags = SqsJoin(Flags, "EXECUTE AS " & Obj.Property("Execute As").AsString)
    If Flags <> "" Then Text = Text & vbCrLf & "WITH " & Flags
    If GlobalNamespacePropBool(Obj, "For Replication", False) Then Text = Text & vbCrLf & vbTab & "FOR REPLICATION"
    Document.Write Text & vbCrLf & "AS" & vbCrLf & GlobalNamespacePropText(Obj, "Text") & SqsProgramEnd(Options)
End Sub

' The routine's parameters, each on its line after two tabs, joined by ", ".
Function SqsParameters(Routine)
    Dim Item, Text
    Text = ""
    If Routine.HasProperty("Parameter List") Then
        For Each Item In Routine.Property("Parameter List").AsVector
            If Item.AsString <> "" Then
                If Text <> "" Then Text = Text & ", " & vbCrLf
                Text = Text & vbTab & vbTab & Item.AsString
            End If
        Next
    End If
    SqsParameters = Text
End Function

' Two words of a list joined by ", ".
Function SqsJoin(Text, Word)
    If Text = "" Then
        SqsJoin = Word
    Else
        SqsJoin = Text & ", " & Word
    End If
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

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' The routine's body after AS, and the end of a program.
Function SqsProgramEnd(Options)
    SqsProgramEnd = vbCrLf & ProgDelim(Options) & vbCrLf
End Function

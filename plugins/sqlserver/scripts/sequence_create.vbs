' Sequence, Create Script: CREATE SEQUENCE with each of its settings on a
' line of its own.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    Text = "CREATE SEQUENCE " & SqsName(Obj, Options, Context)
    If GlobalNamespacePropText(Obj, "Datatype") <> "" Then Text = Text & vbCrLf & vbTab & "AS " & Obj.Property("Datatype").AsString
    Text = Text & SqsSetting(Obj, "Start Value", "START WITH ") & SqsSetting(Obj, "Increment", "INCREMENT BY ")
    Text = Text & SqsSetting(Obj, "Minimum Value", "MINVALUE ") & SqsSetting(Obj, "Maximum Value", "MAXVALUE ")
    If Obj.HasProperty("Cycle Flag") Then
        If Obj.Property("Cycle Flag").AsBoolean Then
            Text = Text & vbCrLf & vbTab & "CYCLE"
        Else
            Text = Text & vbCrLf & vbTab & "NO CYCLE"
        End If
    End If
    If Obj.HasProperty("Enable Cache") Then
        If Not Obj.Property("Enable Cache").AsBoolean Then
            Text = Text & vbCrLf & vbTab & "NO CACHE"
        Else
            Text = Text & SqsSetting(Obj, "Cache", "CACHE ")
        End If
    Else
        Text = Text & SqsSetting(Obj, "Cache", "CACHE ")
    End If
    Document.Write SqsHeader("---", "CREATE SEQUENCE", Obj.Name, Options)
    Document.Write Text & Delim(Options)
End Sub

' One setting on its line, when the sequence has it.
Function SqsSetting(Obj, PropName, Prefix)
    SqsSetting = ""
    If GlobalNamespacePropText(Obj, PropName) <> "" Then SqsSetting = vbCrLf & vbTab & Prefix & Obj.Property(PropName).AsString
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

' Partition Function, Create Script: CREATE PARTITION FUNCTION on its
' datatype, its range side and its boundary values.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Item, Values
    Values = ""
    If Obj.HasProperty("boundary_values") Then
        For Each Item In Obj.Property("boundary_values").AsVector
            If Values <> "" Then Values = Values & ", "
            Values = Values & vbCrLf & vbTab & vbTab & Item.AsString
        Next
    End If
    Text = "CREATE PARTITION FUNCTION " & SqsIdent(Obj.Name, Options, Context) & " (" & GlobalNamespacePropText(Obj, "Datatype") & ")"
    Text = Text & vbCrLf & vbTab & "AS RANGE " & UCase(GlobalNamespacePropText(Obj, "boundary_side"))
    Text = Text & vbCrLf & vbTab & "FOR VALUES" & vbCrLf & vbTab & "(" & Values & vbCrLf & vbTab & ")"
    Document.Write SqsHeader("---", "CREATE PARTITION FUNCTION", Obj.Name, Options)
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

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

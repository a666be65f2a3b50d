' Trigger, Create Script: CREATE [OR ALTER] TRIGGER on its table, view or
' database, its options, its kind and events, and its body.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Owner, Flags
    Document.Write SqsHeader("---", "CREATE TRIGGER", Obj.Name, Options)
    Text = "CREATE "
    If GlobalNamespaceOption(Options, "Use CREATE OR ALTER Syntax") Then Text = Text & "OR ALTER "
    Text = Text & "TRIGGER " & SqsName(Obj, Options, Context) & vbCrLf & vbTab & "ON "
    Set Owner = Obj.Owner
    If Owner Is Nothing Then
        Text = Text & GlobalNamespacePropText(Obj, "Scope")
    ElseIf Owner.TypeName = "Table" Or Owner.TypeName = "View" Then
        Text = Text & SqsName(Owner, Options, Context)
    Else
        Text = Text & GlobalNamespacePropText(Obj, "Scope")
    End If
    Flags = ""
    If GlobalNamespacePropBool(Obj, "Encryption", False) Then Flags = "ENCRYPTION"
    If GlobalNamespacePropText(Obj, "Execute As") <> "" Then
        If Flags <> "" Then Flags = Flags & ", "
        Flags = Flags & "EXECUTE AS " & Obj.Property("Execute As").AsString
    End If
    If Flags <> "" Then Text = Text & vbCrLf & vbTab & "WITH " & Flags
    Text = Text & vbCrLf & vbTab & GlobalNamespacePropText(Obj, "Trigger Type") & " " & SqsEvents(GlobalNamespacePropText(Obj, "Triggering Event"))
    If GlobalNamespacePropBool(Obj, "With Append", False) Then Text = Text & vbCrLf & vbTab & "WITH APPEND"
    If GlobalNamespacePropBool(Obj, "Not For Replication", False) Then Text = Text & vbCrLf & vbTab & "NOT FOR REPLICATION"
    Text = Text & vbCrLf & "AS" & vbCrLf & GlobalNamespacePropText(Obj, "Trigger Body Text")
    If GlobalNamespacePropText(Obj, "External Name") <> "" Then Text = Text & vbCrLf & "EXTERNAL NAME " & Obj.Property("External Name").AsString
    Document.Write Text & SqsProgramEnd(Options)
End Sub

' The triggering events, each once, joined by ", ".
Function SqsEvents(List)
    Dim Item, Word, Text
    Text = ""
    For Each Item In Split(List, ",")
        Word = Trim(Item)
        If Word <> "" And InStr(", " & Text & ",", ", " & Word & ",") = 0 Then
            If Text <> "" Then Text = Text & ", "
            Text = Text & Word
        End If
    Next
    SqsEvents = Text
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

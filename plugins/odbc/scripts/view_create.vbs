' View, Create Script: CREATE OR REPLACE VIEW with its columns and selects
' (or its own SQL).
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Columns, Column, SelectObj
    If Not GlobalNamespaceOption(Options, "Create Views") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = OdbcHeader("CREATE VIEW", Obj.Name, Options) & "CREATE OR REPLACE VIEW " & OdbcName(Obj, Options, Context)
    Columns = ""
    For Each Column In Obj.Children("Column")
        If GlobalNamespacePropBool(Column, "Generate", True) Then Columns = OdbcAppendLine(Columns, OdbcIdent(Column.Name, Options, Context))
    Next
    If Columns <> "" Then Text = Text & vbCrLf & "(" & vbCrLf & Columns & vbCrLf & ")"
    Text = Text & " AS" & vbCrLf
    If GlobalNamespacePropBool(Obj, "User Defined View", False) Or GlobalNamespacePropText(Obj, "User Defined View SQL") <> "" Then
        Text = Text & GlobalNamespacePropText(Obj, "User Defined View SQL") & vbCrLf
    Else
        For Each SelectObj In Obj.Children("Select")
            If GlobalNamespacePropBool(SelectObj, "Generate", True) Then
                Text = Text & SelectObj.CreateStatement & vbCrLf
                If GlobalNamespacePropText(SelectObj, "Select Operator") <> "" Then Text = Text & SelectObj.Property("Select Operator").AsString & vbCrLf
            End If
        Next
    End If
    Document.Write Text & Delim(Options)
End Sub

' The name in double quotes, a quote inside doubled, when the options ask
' for quoted names or the name needs them.
Function OdbcIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        OdbcIdent = """" & Replace(Name, """", """""") & """"
    Else
        OdbcIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function OdbcName(Obj, Options, Context)
    Dim Schema
    OdbcName = OdbcIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then OdbcName = OdbcIdent(Schema, Options, Context) & "." & OdbcName
End Function

' Three header lines when headers are generated.
Function OdbcHeader(Label, Name, Options)
    OdbcHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then OdbcHeader = "--" & vbCrLf & "-- " & Label & ": " & CommentText(Name) & vbCrLf & "--" & vbCrLf
End Function

' The body so far and one more of its lines after a tab, joined by "," and
' a line end; an empty line adds nothing.
Function OdbcAppendLine(Body, Line)
    OdbcAppendLine = Body
    If Line = "" Then Exit Function
    If Body <> "" Then OdbcAppendLine = Body & "," & vbCrLf
    OdbcAppendLine = OdbcAppendLine & vbTab & Line
End Function

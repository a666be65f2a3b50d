' View, Create Script: CREATE OR REPLACE [ALGORITHM ...] VIEW with its column
' names and its query (the view's own SQL, or its selects).
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Options2, Columns, Column, Item
    If Not GlobalNamespaceOption(Options, "Create Views") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = MyHeader("--", "CREATE VIEW", Obj.Name, Options) & "CREATE OR REPLACE "
    Options2 = ""
    If GlobalNamespacePropText(Obj, "Algorithm") <> "" Then Options2 = Options2 & vbCrLf & vbTab & "ALGORITHM = " & Obj.Property("Algorithm").AsString
    If GlobalNamespacePropText(Obj, "Definer") <> "" Then Options2 = Options2 & vbCrLf & vbTab & "DEFINER = " & Obj.Property("Definer").AsString
    If GlobalNamespacePropText(Obj, "Security Type") <> "" Then Options2 = Options2 & vbCrLf & vbTab & "SQL SECURITY " & Obj.Property("Security Type").AsString
    If Options2 <> "" Then Text = Text & Options2 & vbCrLf & vbTab
    Text = Text & "VIEW " & MyName(Obj, Options, Context)
    Columns = ""
    For Each Column In Obj.Children("Column")
        If GlobalNamespacePropBool(Column, "Generate", True) Then
            If Columns <> "" Then Columns = Columns & ","
            Columns = Columns & vbCrLf & vbTab & MyIdent(Column.Name, Options, Context)
        End If
    Next
    If Columns <> "" Then Text = Text & vbCrLf & "(" & Columns & vbCrLf & ")"
    Text = Text & " AS" & vbCrLf
    If GlobalNamespacePropText(Obj, "User Defined View SQL") <> "" Then
        Text = Text & Obj.Property("User Defined View SQL").AsString & vbCrLf
    Else
        For Each Item In Obj.Children("Select")
            If GlobalNamespacePropBool(Item, "Generate", True) Then
                Text = Text & Item.CreateStatement & vbCrLf
                If GlobalNamespacePropText(Item, "Select Operator") <> "" Then Text = Text & Item.Property("Select Operator").AsString & vbCrLf
            End If
        Next
    End If
    If GlobalNamespacePropText(Obj, "With Check") <> "" Then Text = Text & "WITH " & Obj.Property("With Check").AsString & " CHECK OPTION"
    Document.Write Text & Delim(Options)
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

' Subpartition, Create Script: SUBPARTITION and its name, then its options,
' each on a line of its own.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = "SUBPARTITION"
    If Obj.Name <> "" And GlobalNamespacePropBool(Obj, "Generate Name", True) Then Text = Text & " " & MyIdent(Obj.Name, Options, Context)
    Document.Write Text & MyPartitionOptions(Obj, Options, Context, vbCrLf)
End Sub

' The options of a partition or subpartition, each after `Before`.
Function MyPartitionOptions(Obj, Options, Context, Before)
    Dim Text
    Text = ""
    If Obj.HasProperty("Engine") Then Text = Text & Before & "ENGINE = " & Obj.Property("Engine").AsString
    If GlobalNamespaceOption(Options, "Generate Comments") And GlobalNamespacePropText(Obj, "Comment") <> "" Then Text = Text & Before & "COMMENT = " & MyLiteral(Obj.Property("Comment").AsString)
    If GlobalNamespacePropText(Obj, "Data Directory") <> "" Then Text = Text & Before & "DATA DIRECTORY = " & MyLiteral(Obj.Property("Data Directory").AsString)
    If GlobalNamespacePropText(Obj, "Index Directory") <> "" Then Text = Text & Before & "INDEX DIRECTORY = " & MyLiteral(Obj.Property("Index Directory").AsString)
    If GlobalNamespacePropText(Obj, "Max Rows") <> "" Then Text = Text & Before & "MAX_ROWS = " & Obj.Property("Max Rows").AsString
    If GlobalNamespacePropText(Obj, "Min Rows") <> "" Then Text = Text & Before & "MIN_ROWS = " & Obj.Property("Min Rows").AsString
    If GlobalNamespacePropText(Obj, "TABLESPACE") <> "" Then Text = Text & Before & "TABLESPACE = " & MyIdent(Obj.Property("TABLESPACE").AsString, Options, Context)
    If GlobalNamespacePropText(Obj, "Node Group") <> "" Then Text = Text & Before & "NODEGROUP = " & Obj.Property("Node Group").AsString
    MyPartitionOptions = Text
End Function

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function MyLiteral(Text)
    MyLiteral = SqlLiteral(Text)
End Function

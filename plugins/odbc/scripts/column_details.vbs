' Column, Details Script: the name, its datatype, its character set and
' collation, NOT NULL, its default and its checks.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Check, Condition, DefaultText
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = OdbcIdent(Obj.Name, Options, Context) & " " & GlobalNamespacePropText(Obj, "Datatype")
    If GlobalNamespacePropText(Obj, "Character Set") <> "" Then Text = Text & " CHARACTER SET " & Obj.Property("Character Set").AsString
    If GlobalNamespacePropText(Obj, "Collation") <> "" Then Text = Text & " COLLATE " & Obj.Property("Collation").AsString
    If GlobalNamespacePropBool(Obj, "Not Null", False) Then Text = Text & " NOT NULL"
    DefaultText = column_default_expr(Obj, Options)
    If DefaultText <> "" Then Text = Text & " " & DefaultText
    For Each Check In Obj.Children("Check Constraint")
        If GlobalNamespacePropText(Check, "Type") <> "NotNull" Then
            Condition = GlobalNamespacePropText(Check, "Search Condition")
            If Condition <> "" Then Text = Text & " CHECK (" & Condition & ")"
        End If
    Next
    Document.Write Text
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

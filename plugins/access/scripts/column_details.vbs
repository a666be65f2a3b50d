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
    Text = AccIdent(Obj.Name, Options, Context) & " " & GlobalNamespacePropText(Obj, "Datatype")
    If GlobalNamespacePropText(Obj, "Character Set") <> "" Then Text = Text & " CHARACTER SET " & Obj.Property("Character Set").AsString
    If GlobalNamespacePropText(Obj, "Collation") <> "" Then Text = Text & " COLLATE " & Obj.Property("Collation").AsString
    If GlobalNamespacePropBool(Obj, "Not Null", False) Then Text = Text & " NOT NULL"
    DefaultText = column_default_expr(Obj, Options)
    If DefaultText <> "" Then Text = Text & " " & DefaultText
    For Each Check In Obj.Children("Check Constraint")
        If GlobalNamespacePropText(Check, "Type") <> "NotNull" Then
            Condition = Check.Evaluate("Search Condition")
            If Condition <> "" Then Text = Text & " CHECK (" & Condition & ")"
        End If
    Next
    Document.Write Text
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

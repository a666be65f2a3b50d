' Key Constraint, Details Script: [CONSTRAINT <name>] PRIMARY KEY or UNIQUE
' with the generated columns.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Columns, Item, Column, Text, Primary
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If Not Obj.HasProperty("Columns") Then Exit Sub
    Columns = ""
    For Each Item In Obj.Property("Columns").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                If Columns <> "" Then Columns = Columns & ", "
                Columns = Columns & AccIdent(Column.Name, Options, Context)
            End If
        End If
    Next
    If Columns = "" Then Exit Sub
    Primary = (Obj.Property("Type").AsInteger = 1)
    Text = ""
    If GenerateName(Obj) Then
        If (Primary And GlobalNamespaceOption(Options, "Generate PK Constraint Name")) Or (Not Primary And GlobalNamespaceOption(Options, "Generate UK Constraint Name")) Then Text = "CONSTRAINT " & AccIdent(Obj.Name, Options, Context) & " "
    End If
    If Primary Then
        Text = Text & "PRIMARY KEY ("
    Else
        Text = Text & "UNIQUE ("
    End If
    Document.Write Text & Columns & ")"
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
